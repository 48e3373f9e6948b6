#!/usr/bin/env bash
# Measures the window side by side with its floor, bench/window_floor (the same 49 controls as plain
# Qt widgets in the same face, 51 widgets in all, with a label rewritten once a second: the least a
# Qt 6 program of this shape costs), both on the same Xvfb display:
#   - start-up: from starting the process to its window being mapped on the X server, and on to
#     the window's first frame drawn, which is what the user waits for (bench/first_frame tells
#     both; median of several runs after one warm-up run each, the two programs taking turns),
#     with the CPU time the process had used by each;
#   - memory: resident set (RSS) and proportional set (PSS) two seconds after the window shows;
#   - idling: CPU time and wake-ups of all threads over a quiet stretch, both programs idling at
#     the same time. A wake-up is a voluntary context switch: a thread that slept and was woken
#     (being preempted, which depends on the machine's load, is not counted). Pelnaro's budget is
#     one short wake-up a second, for its clock.
#
# Usage: scripts/measure-window.sh [PELNARO] [RUNS] [IDLE_SECONDS] [FLOOR]
#   PELNARO       an optimised build of the program (default build/release/app/Pelnaro)
#   RUNS          start-up runs per program (default 10)
#   IDLE_SECONDS  length of the idle stretch (default 60)
#   FLOOR         the floor program (default build/release/bench/window_floor; the release preset
#                 builds it, and bench/first_frame beside it)
# Needs xvfb: apt-get install xvfb
set -euo pipefail
cd "$(dirname "$0")/.."

pelnaro=${1:-build/release/app/Pelnaro}
runs=${2:-10}
idle=${3:-60}
floor=${4:-build/release/bench/window_floor}
first_frame=build/release/bench/first_frame

for tool in xvfb-run; do
    command -v "$tool" >/dev/null || { echo "measure-window: $tool is missing" >&2; exit 2; }
done
[ -x "$pelnaro" ] || { echo "measure-window: no program at $pelnaro" >&2; exit 2; }
[ -x "$floor" ] || { echo "measure-window: no floor program at $floor" >&2; exit 2; }
[ -x "$first_frame" ] || { echo "measure-window: no $first_frame (the release preset)" >&2; exit 2; }
pelnaro=$(realpath "$pelnaro")
floor=$(realpath "$floor")
first_frame=$(realpath "$first_frame")

# Everything below runs inside one X server of its own.
if [ "${MEASURE_WINDOW_INNER:-}" != 1 ]; then
    exec env MEASURE_WINDOW_INNER=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$pelnaro" "$runs" "$idle" "$floor"
fi

# CPU nanoseconds of all the threads of a process, added up.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s+=$1} END {print s+0}'; }

# Microseconds from starting "$@" to its first top-level window mapped on the display and to that
# window's first frame drawn, then the CPU microseconds the process had used by each (which a
# loaded machine disturbs far less). A window that never shows ends the wait after 30 s.
startup_us() {
    "$first_frame" "$@" 2>/dev/null || echo "-1 -1 -1 -1"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

# Voluntary context switches of each thread, one "thread count" line each.
switches() {
    for task in /proc/"$1"/task/*; do
        awk -v t="${task##*/}" '/^voluntary_ctxt_switches/ {print t, $2}' "$task/status" 2>/dev/null
    done
}
# Wake-ups between two of those lists: a thread's growth, counting a thread born meanwhile from
# zero (a thread that ended meanwhile took its count with it).
wakeups() {
    awk 'NR == FNR {before[$1] = $2; next} {s += $2 - ($1 in before ? before[$1] : 0)}
         END {print s+0}' <(echo "$1") <(echo "$2")
}
status_kb() { awk -v k="$2:" '$1==k {print $2}' /proc/"$1"/status; }
pss_kb() { awk '$1=="Pss:" {print $2}' /proc/"$1"/smaps_rollup; }

declare -A start rss pss cpu wake
names=(Pelnaro floor)
commands=("$pelnaro" "$floor")

# The two programs take turns, run by run, so that a machine whose load changes meanwhile weighs
# on both alike.
declare -A times cpus frames framecpus startcpu frame framecpu
for i in 0 1; do
    startup_us "${commands[$i]}" >/dev/null  # warm the caches
done
for _ in $(seq "$runs"); do
    for i in 0 1; do
        read -r map drawn cpumap cpudrawn < <(startup_us "${commands[$i]}")
        times[${names[$i]}]+="$map "
        frames[${names[$i]}]+="$drawn "
        cpus[${names[$i]}]+="$cpumap "
        framecpus[${names[$i]}]+="$cpudrawn "
    done
done
med() { tr ' ' '\n' <<<"$1" | grep . | median; }
for name in "${names[@]}"; do
    start[$name]=$(med "${times[$name]}")
    startcpu[$name]=$(med "${cpus[$name]}")
    frame[$name]=$(med "${frames[$name]}")
    framecpu[$name]=$(med "${framecpus[$name]}")
done

# Both programs open and idle together.
pids=()
for i in 0 1; do
    "${commands[$i]}" >/dev/null 2>&1 &
    pids+=($!)
done
sleep 3
for i in 0 1; do
    name=${names[$i]}
    rss[$name]=$(status_kb "${pids[$i]}" VmRSS)
    pss[$name]=$(pss_kb "${pids[$i]}")
done
declare -A cpu0 sw0
for i in 0 1; do
    cpu0[${names[$i]}]=$(cpu_ns "${pids[$i]}")
    sw0[${names[$i]}]=$(switches "${pids[$i]}")
done
sleep "$idle"
for i in 0 1; do
    name=${names[$i]}
    cpu[$name]=$(( ($(cpu_ns "${pids[$i]}") - cpu0[$name]) / 1000000 ))
    wake[$name]=$(wakeups "${sw0[$name]}" "$(switches "${pids[$i]}")")
done
kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null || true

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2f", a / b }'; }
percent() { awk -v ms="$1" -v s="$idle" 'BEGIN { printf "%.3f %%", ms / (s * 10) }'; }
per_second() { awk -v n="$1" -v s="$idle" 'BEGIN { printf "%.2f/s", n / s }'; }

printf '%-28s %14s %14s %8s\n' "" Pelnaro floor ratio
# A start-up row: its label, then Pelnaro's and the floor's microseconds.
row_ms() { printf '%-28s %11s ms %11s ms %8s\n' "$1" "$(ms "$2")" "$(ms "$3")" "$(ratio "$2" "$3")"; }
row_ms "start-up to window mapped" "${start[Pelnaro]}" "${start[floor]}"
row_ms "  CPU used by then (median)" "${startcpu[Pelnaro]}" "${startcpu[floor]}"
row_ms "start-up to first frame" "${frame[Pelnaro]}" "${frame[floor]}"
row_ms "  CPU used by then (median)" "${framecpu[Pelnaro]}" "${framecpu[floor]}"
printf '%-28s %11s kB %11s kB %8s\n' "resident memory (RSS)" "${rss[Pelnaro]}" "${rss[floor]}" \
    "$(ratio "${rss[Pelnaro]}" "${rss[floor]}")"
printf '%-28s %11s kB %11s kB %8s\n' "proportional memory (PSS)" "${pss[Pelnaro]}" \
    "${pss[floor]}" "$(ratio "${pss[Pelnaro]}" "${pss[floor]}")"
printf '%-28s %11s ms %11s ms %8s\n' "CPU time over ${idle} s idle" "${cpu[Pelnaro]}" \
    "${cpu[floor]}" "$(ratio "${cpu[Pelnaro]}" "${cpu[floor]}")"
printf '%-28s %14s %14s\n' "  as share of one core" "$(percent "${cpu[Pelnaro]}")" \
    "$(percent "${cpu[floor]}")"
printf '%-28s %14s %14s\n' "  wake-ups" "$(per_second "${wake[Pelnaro]}")" \
    "$(per_second "${wake[floor]}")"
echo "(${runs} start-up runs each; Pelnaro: $pelnaro)"
