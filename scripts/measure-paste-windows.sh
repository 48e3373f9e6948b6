#!/usr/bin/env bash
# Pasting a long text into a number field, Win32 build under Wine: the edit control alone next to
# the same control in Pelnaro's window, for digits and for letters, so that the program's own share
# of the time shows. For information only: Wine is not Windows.
#
# Usage: scripts/measure-paste-windows.sh [COUNT]   (default 100000 characters)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100000}
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pelnaro time_paste close_window
source scripts/wine-env.sh
wine_env_start
tools=build/windows/tests/win32
wine build/windows/app/Pelnaro.exe &
program=$!
wine "$tools/time_paste.exe" Pelnaro "$count"
wine "$tools/close_window.exe" Pelnaro >/dev/null
wait "$program"
