#!/usr/bin/env bash
# The browser build: builds the page and the unit tests with emscripten, runs the unit tests under
# node and the page tests in headless Chromium. The page tests need two desktop programs, so the
# dev preset's are built first (scripts/test.sh has built them already): pelnaro-calc for the
# compared table, scenario_symbols for the names of controls, texts and help contexts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Debian's emscripten runs on Debian's Python and finds acorn through NODE_PATH.
export PATH="/usr/bin:$PATH"
export NODE_PATH=/usr/share/nodejs
echo "=== dev (pelnaro-calc and scenario_symbols, for the page tests)"
cmake --preset dev >/dev/null
cmake --build --preset dev --target pelnaro-calc scenario_symbols
echo "=== web"
cmake --preset web >/dev/null
cmake --build --preset web
# axe-core, for the page's accessibility audit (tests/web/axe_test.py), beside the build.
if [ ! -f build/web/axe/node_modules/axe-core/axe.min.js ]; then
    npm install --no-save --no-audit --no-fund --prefix build/web/axe axe-core@4
fi
ctest --preset web -j 2
