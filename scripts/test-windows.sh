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

echo "=== pelnaro-calc in a console"
# Under a terminal Wine gives the program a console: the texts go through WriteConsoleW and come
# out as the same characters (the terminal's control sequences and line ends aside).
calc=build/windows/tools/pelnaro-calc.exe
in_console() { script -qec "wine $calc $*" /dev/null | tr -d '\r' | sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g'; }
for check in "db-to-mw x|请键入一个数。" "分贝|pelnaro-calc: unknown command '分贝'"; do
    args=${check%%|*}
    expected=${check#*|}
    got=$(in_console "$args" | head -n 1 || true)
    if [ "$got" != "$expected" ]; then
        echo "pelnaro-calc $args in a console printed '$got', not '$expected'" >&2
        exit 1
    fi
    echo "ok    pelnaro-calc $args: $got"
done

echo "=== windows installer"
scripts/package-windows.sh
scripts/test-windows-installer.sh
