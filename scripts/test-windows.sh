#!/usr/bin/env bash
# The Windows leg of the test run: cross-builds the windows preset with mingw-w64 and runs its
# tests under Wine, in a private Wine prefix under build/windows and on a virtual display, with the
# Chinese locale. Then builds the installer and the zip, and installs, starts and uninstalls the
# program under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "=== windows"
cmake --preset windows >/dev/null
cmake --build --preset windows

source scripts/wine-env.sh
wine_env_start
ctest --preset windows

echo "=== windows installer"
scripts/package-windows.sh
scripts/test-windows-installer.sh
