#!/usr/bin/env bash
# Pelnaro started where fontconfig knows no face with Chinese characters: it says so in one line on
# standard error, naming a package to install, and runs on (its window opens all the same). Where a
# Chinese face is installed, it says nothing.
# Usage: no_chinese_font.sh PELNARO CHINESE_FACE_FILE
set -euo pipefail
pelnaro=$1
chinese=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=
# A screen with room for the window in any face, so that the window does not scroll.
screen=$(cd "$(dirname "$0")/../gui" && pwd)/screen-3840x2160.json

# Starts Pelnaro with only the given face files, waits for its window, then leaves it running.
start() {
    local name=$1
    shift
    mkdir -p "$work/$name/files"
    for file in "$@"; do ln -s "$file" "$work/$name/files/"; done
    printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
        "$work/$name/files" "$work/$name/cache" >"$work/$name/fonts.conf"
    FONTCONFIG_FILE=$work/$name/fonts.conf QT_QPA_PLATFORM=offscreen:configfile=$screen XDG_RUNTIME_DIR=$work \
        "$pelnaro" 2>"$work/$name/err" &
    pid=$!
}

# Gives the program time to start; the wait ends as soon as it has spoken.
wait_for_line() {
    for _ in $(seq 100); do
        grep -q . "$1" && return 0
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
}

fail=0
for case in none latin; do
    faces=()
    [ "$case" = latin ] && faces=(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    [ "$case" = latin ] && [ ! -e "${faces[0]}" ] && continue
    start "$case" "${faces[@]}"
    wait_for_line "$work/$case/err"
    sleep 1  # and a moment longer: still running, nothing more said
    lines=$(grep -c 'fonts-noto-cjk' "$work/$case/err" || true)
    if [ "$lines" != 1 ] || [ "$(grep -vc '^QStandardPaths' "$work/$case/err")" != 1 ]; then
        echo "FAILED ($case): not exactly one line naming fonts-noto-cjk:"; cat "$work/$case/err"
        fail=1
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "FAILED ($case): the program ended"; fail=1
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
done

start chinese "$chinese"
sleep 2
if grep -q 'fonts-noto-cjk' "$work/chinese/err"; then
    echo "FAILED: told to install a face with one installed"; fail=1
fi
kill "$pid"; wait "$pid" 2>/dev/null || true
[ "$fail" = 0 ] && echo "all checks passed"
exit "$fail"
