#!/usr/bin/env bash
# Start-up of the window, Win32 build under Wine next to the Qt build on Linux, on the same virtual
# display in the same run: from starting the process to its first top-level window being mapped on
# the X server (median of RUNS runs after one warm-up run each). Under Wine the wineserver is kept
# running between runs, as it is on a desktop where any Windows program has run before. For
# information only: Wine is not Windows.
#
# Usage: scripts/measure-startup-windows.sh [QT_PELNARO] [RUNS]
#   QT_PELNARO  the Qt build of the program (default build/release/app/Pelnaro, else build/dev/...)
#   RUNS        runs per program (default 10)
# Needs the windows preset built, and xev (x11-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
qt=${1:-}
if [ -z "$qt" ]; then
    for candidate in build/release/app/Pelnaro build/dev/app/Pelnaro; do
        [ -x "$candidate" ] && { qt=$candidate; break; }
    done
fi
runs=${2:-10}
win=build/windows/app/Pelnaro.exe
closer=build/windows/tests/win32/close_window.exe
for f in "$qt" "$win" "$closer"; do
    [ -f "$f" ] || { echo "measure-startup-windows: missing $f" >&2; exit 2; }
done
command -v xev >/dev/null || { echo "measure-startup-windows: xev is missing" >&2; exit 2; }

source scripts/wine-env.sh
wine_env_start
wineserver -p  # stays up between the runs

now_ns() { date +%s%N; }

# Milliseconds from starting "$@" to the first top-level window mapped on the display; then the
# window is closed the way the user would and the program waited for.
startup_ms() {
    local close=$1
    shift
    coproc XEV { exec stdbuf -oL xev -root -event substructure; }
    sleep 0.3
    local t0 t1 line
    t0=$(now_ns)
    "$@" >/dev/null 2>&1 &
    local app=$!
    while IFS= read -r line <&"${XEV[0]}"; do
        [[ $line == MapNotify* ]] && break
    done
    t1=$(now_ns)
    if [ "$close" = wine ]; then
        wine "$closer" Pelnaro >/dev/null
    else
        kill "$app" 2>/dev/null || true
    fi
    wait "$app" 2>/dev/null || true
    kill "$XEV_PID" 2>/dev/null; wait "$XEV_PID" 2>/dev/null || true
    echo $(((t1 - t0) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

startup_ms wine wine "$win" >/dev/null
w=$(for _ in $(seq "$runs"); do startup_ms wine wine "$win"; done | median)
startup_ms qt env LANG=zh_CN.UTF-8 QT_QPA_PLATFORM=xcb "$qt" >/dev/null
q=$(for _ in $(seq "$runs"); do startup_ms qt env LANG=zh_CN.UTF-8 QT_QPA_PLATFORM=xcb "$qt"; done | median)

printf '%-34s %8s\n' "start-up to window shown" "median"
printf '%-34s %6d ms\n' "Win32 build under Wine ($runs runs)" "$w" "Qt build on Linux ($runs runs)" "$q"
printf '%-34s %8s\n' "Pelnaro.exe size" "$(stat -c %s "$win") B"
for f in build/windows/Pelnaro-*-setup.exe build/windows/Pelnaro-*-win64.zip build/windows/stage/Pelnaro-*/Pelnaro.exe; do
    [ -f "$f" ] && printf '%-34s %8s\n' "$(basename "$(dirname "$f")")/$(basename "$f")" "$(stat -c %s "$f") B"
done
