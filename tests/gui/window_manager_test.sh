#!/usr/bin/env bash
# The main window and the toolbox as a real window manager frames them: started with --toolbox,
# the toolbox stands level with the main window and beside it, clear of it, although the window
# manager frames the main window only after the toolbox has been placed by it.
# Usage: window_manager_test.sh PELNARO, with WINDOW_MANAGER_TEST_SCREEN the screen's size (default
# 1920x1080) and QT_SCALE_FACTOR as the program is to take it.
set -euo pipefail
pelnaro=$1
for tool in xvfb-run openbox xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "window_manager_test: $tool is missing" >&2; exit 77; }
done

if [ -z "${WINDOW_MANAGER_TEST_INNER:-}" ]; then
    exec env WINDOW_MANAGER_TEST_INNER=1 xvfb-run -a -s "-screen 0 ${WINDOW_MANAGER_TEST_SCREEN:-1920x1080}x24" "$0" "$@"
fi

runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "${app:-}" "$wm" 2>/dev/null || true; rm -rf "$runtime"' EXIT
# openbox owns the screen once it has set its check window on the root
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

LANG=zh_CN.UTF-8 "$pelnaro" --toolbox &
app=$!

# The frame of the shown window named $1 (exactly): left top right bottom, in screen pixels.
frame() {
    local id info x y w h extents
    id=$(xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
    # the window manager sets its frame's extents once it has framed the window
    for _ in $(seq 100); do
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    IFS=, read -r l r t b <<<"$extents"
    echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# Once both are framed, the windows as they stay, not as they pass.
frame "Pelnaro" >/dev/null
frame "RF 工具箱" >/dev/null
sleep 0.5
read -r ml mt mr mb < <(frame "Pelnaro")
read -r tl tt tr tb < <(frame "RF 工具箱")
echo "main window: $ml,$mt $mr,$mb; toolbox: $tl,$tt $tr,$tb"

failed=0
[ "$tt" -eq "$mt" ] || { echo "FAIL: the toolbox's top ($tt) is not level with the main window's ($mt)"; failed=1; }
if [ "$tr" -gt "$ml" ] && [ "$tl" -lt "$mr" ]; then
    echo "FAIL: the toolbox overlaps the main window"
    failed=1
fi
gap=$(( tl >= mr ? tl - mr : ml - tr ))
[ "$gap" -le 16 ] || { echo "FAIL: the toolbox stands $gap px from the main window"; failed=1; }
for edge in "$ml" "$mt" "$tl" "$tt"; do
    [ "$edge" -ge 0 ] || { echo "FAIL: a window is off the screen"; failed=1; }
done
exit $failed
