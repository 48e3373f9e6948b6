#!/usr/bin/env bash
# The browser build: builds the page and the unit tests with emscripten, runs the unit tests under
# node and the page tests in headless Chromium. The compared table needs the desktop's
# pelnaro-calc, so the dev preset's is built first (scripts/test.sh has built it already).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Debian's emscripten runs on Debian's Python and finds acorn through NODE_PATH.
export PATH="/usr/bin:$PATH"
export NODE_PATH=/usr/share/nodejs
echo "=== dev (pelnaro-calc, the reference for the page)"
cmake --preset dev >/dev/null
cmake --build --preset dev --target pelnaro-calc
echo "=== web"
cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web -j 2
