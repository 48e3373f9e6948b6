#!/usr/bin/env bash
# Pictures of the RF toolbox beside the main window, started with --toolbox on a virtual display,
# with values typed into every group as a user types them (Tab from field to field), in one CJK
# face alone (the font-fit test's fontconfig set-up for it) at a Qt scale factor:
#
#   scripts/screenshot-toolbox.sh [FACE [SCALE [OUT.png]]]
#
# FACE is a name of cmake/CjkFaces.cmake (noto-sans, uming, ...; default noto-sans), SCALE the
# QT_SCALE_FACTOR (default 1). Needs the dev build, xvfb, xdotool and imagemagick.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
face=${1:-noto-sans}
scale=${2:-1}
out=${3:-$root/build/dev/screenshots/toolbox-$face-x$scale.png}
pelnaro=$root/build/dev/app/Pelnaro
fonts=$root/build/dev/tests/gui/fonts/$face/fonts.conf

if [ -z "${SCREENSHOT_TOOLBOX_INNER:-}" ]; then
    for tool in xvfb-run xdotool import; do
        command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 1; }
    done
    [ -x "$pelnaro" ] || { echo "$0: build the dev preset first ($pelnaro)" >&2; exit 1; }
    [ -f "$fonts" ] || { echo "$0: no fontconfig set-up for $face ($fonts)" >&2; exit 1; }
    mkdir -p "$(dirname "$out")"
    width=$(awk -v s="$scale" 'BEGIN { printf "%d", 2000 * s }')
    height=$(awk -v s="$scale" 'BEGIN { printf "%d", 900 * s }')
    exec env SCREENSHOT_TOOLBOX_INNER=1 xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
        "$0" "$face" "$scale" "$out"
fi

FONTCONFIG_FILE=$fonts QT_SCALE_FACTOR=$scale LANG=zh_CN.UTF-8 "$pelnaro" --toolbox &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
toolbox=$(xdotool search --sync --name "RF 工具箱" | head -n 1)
sleep 1

# The focus starts in the level's value; Tab goes on in the template's order.
tabs() { xdotool key --window "$toolbox" --repeat "$1" --delay 30 Tab; }
# Line by line, Enter between lines, as a user types a table.
typed() {
    local first=1 line
    while IFS= read -r line; do
        [ $first -eq 1 ] || xdotool key --window "$toolbox" Return
        first=0
        xdotool type --window "$toolbox" --delay 30 -- "$line"
    done <<<"$1"
}
typed "-10"
tabs 15 && typed "1.5"                                        # VSWR
tabs 4 && typed $'0\n-3'                                      # the powers to add
tabs 3 && typed "-10" && tabs 1 && typed "-70" && tabs 1 && typed "10k"  # phase noise
tabs 4 && typed "2.4G"                                        # the jitter's carrier
tabs 1 && typed $'1k,-80\n10k,-100\n100k,-120\n1M,-130'       # its table
tabs 1 && typed "10k"
sleep 1
# The windows alone, without the empty screen around them.
import -window root -trim +repage "$out"
echo "$out"
