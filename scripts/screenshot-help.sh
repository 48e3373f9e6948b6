#!/usr/bin/env bash
# A picture of the help viewer as a user opens it on Linux: the program started on a virtual
# 1280x1024 display, F1 pressed in the main window, and the contents' link to the first group
# followed with the keyboard (Tab to the link, Enter), so that the viewer shows that group's
# formula table beside the main window; the picture is cut to the two windows:
#
#   scripts/screenshot-help.sh [OUT.png]
#
# The default OUT is docs/help-linux.png. Needs the dev build, xvfb, xdotool and imagemagick.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/help-linux.png}
pelnaro=$root/build/dev/app/Pelnaro

if [ -z "${SCREENSHOT_HELP_INNER:-}" ]; then
    for tool in xvfb-run xdotool import; do
        command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
    done
    [ -x "$pelnaro" ] || { echo "$0: build the dev preset first ($pelnaro)" >&2; exit 1; }
    mkdir -p "$(dirname "$out")"
    exec env SCREENSHOT_HELP_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$out"
fi

QT_SCALE_FACTOR=1 LANG=zh_CN.UTF-8 "$pelnaro" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
main=$(xdotool search --sync --name '^Pelnaro$' | head -n 1)
sleep 1
xdotool windowfocus --sync "$main" key F1
help=$(xdotool search --sync --name '^Pelnaro 帮助$' | head -n 1)
sleep 1
# From the top of the document, the second link of the contents is the first group's.
xdotool windowfocus --sync "$help" key ctrl+Home Tab Tab Return
sleep 1
# The two windows on the display's bare background, cut out of it.
import -window root "$out"
convert "$out" -trim +repage "$out"
echo "$out"
