#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any tracked C++ file.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "=== format"
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Not formatted with .clang-format: run clang-format -i on the files above." >&2
    exit 1
fi
echo "${#files[@]} files formatted"
