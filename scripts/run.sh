#!/usr/bin/env bash
# Builds Pelnaro (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target Pelnaro
exec build/release/app/Pelnaro
