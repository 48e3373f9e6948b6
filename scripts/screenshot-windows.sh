#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: Pelnaro.exe under Wine on a virtual display, with 0.001 mW
# converted to dB, as docs/screenshot.png shows the Linux window. Needs imagemagick (import).
#   scripts/screenshot-windows.sh toolbox   takes docs/screenshot-toolbox-windows.png instead: the
#                                           program started with /toolbox, values in each group
#   scripts/screenshot-windows.sh help      takes docs/help-windows.png: F1 pressed in that toolbox,
#                                           the help window at the toolbox's formulas
set -euo pipefail
cd "$(dirname "$0")/.."
command -v import >/dev/null || { echo "screenshot-windows: import (imagemagick) is missing" >&2; exit 2; }
cmake --preset windows >/dev/null
cmake --build --preset windows --target Pelnaro show_conversion close_window
source scripts/wine-env.sh
wine_env_start
tools=build/windows/tests/win32
out=docs/screenshot-windows.png
shot=$(mktemp --suffix=.png)
# The frame of the visible window of that caption, as import's geometry.
geometry_of() {
    xwininfo -root -tree | grep -F "\"$1\"" | head -n 1 |
        sed -n 's/.* \([0-9]*x[0-9]*+[0-9-]*+[0-9-]*\) *+.*/\1/p'
}
if [ "${1:-}" = help ]; then
    out=docs/help-windows.png
    wine build/windows/app/Pelnaro.exe /toolbox &
    program=$!
    wine "$tools/show_conversion.exe" "RF 工具箱" toolbox help
    sleep 2
    import -window root -crop "$(geometry_of "Pelnaro 帮助")" +repage "$shot"
    # The help window goes with the program.
    wine "$tools/close_window.exe" "RF 工具箱" >/dev/null
elif [ "${1:-}" = toolbox ]; then
    out=docs/screenshot-toolbox-windows.png
    wine build/windows/app/Pelnaro.exe /toolbox &
    program=$!
    wine "$tools/show_conversion.exe" "RF 工具箱" toolbox
    sleep 2
    # The toolbox alone: it lies over part of the main window when the screen has no room beside.
    geometry=$(xwininfo -root -tree | grep -F '"RF 工具箱"' | head -n 1 |
        sed -n 's/.* \([0-9]*x[0-9]*+[0-9-]*+[0-9-]*\) *+.*/\1/p')
    import -window root -crop "$geometry" +repage "$shot"
    wine "$tools/close_window.exe" "RF 工具箱" >/dev/null
else
    wine build/windows/app/Pelnaro.exe &
    program=$!
    wine "$tools/show_conversion.exe" Pelnaro
    sleep 2  # the clock's first tick
    import -window root "$shot"
fi
wine "$tools/close_window.exe" Pelnaro >/dev/null
wait "$program"
# The window alone, with a margin: Wine draws the frame itself, at the window's place.
convert "$shot" -trim +repage -bordercolor black -border 12 "$out"
rm -f "$shot"
echo "$out"
