#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: Pelnaro.exe under Wine on a virtual display, with 0.001 mW
# converted to dB, as docs/screenshot.png shows the Linux window. Needs imagemagick (import).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || { echo "screenshot-windows: import (imagemagick) is missing" >&2; exit 2; }
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pelnaro show_conversion close_window
source scripts/wine-env.sh
wine_env_start
tools=build/windows/tests/win32
wine build/windows/app/Pelnaro.exe &
program=$!
wine "$tools/show_conversion.exe" Pelnaro
sleep 2  # the clock's first tick
shot=$(mktemp --suffix=.png)
import -window root "$shot"
wine "$tools/close_window.exe" Pelnaro >/dev/null
wait "$program"
# The window alone, with a margin: Wine draws the frame itself, at the window's place.
convert "$shot" -trim +repage -bordercolor black -border 12 docs/screenshot-windows.png
rm -f "$shot"
echo "docs/screenshot-windows.png"
