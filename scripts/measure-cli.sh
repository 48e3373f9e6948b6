#!/usr/bin/env bash
# Times pelnaro-calc against GNU units and qalc on the same dBm-to-mW conversions, side by side:
#   batch  - values per second over a large input, each program in its own batch form;
#   single - the time of one whole process converting one value, beside the floor: an empty C
#            program (main returning 0), the least any process costs here.
# Needs hyperfine, units and qalc (Debian packages of those names), which the build itself does not.
#
#   scripts/measure-cli.sh              builds pelnaro-calc (Release) in build/cli-release first
#   PELNARO_CALC=path scripts/measure-cli.sh
#
# LINES (default 1000000) values go to pelnaro-calc and units. qalc's file mode waits about 20 ms
# per expression whatever the expression, so it gets QALC_LINES (default 1000) of the same values
# and its rate is worked out from that; its CPU time is shown beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

LINES=${LINES:-1000000}
QALC_LINES=${QALC_LINES:-1000}

for tool in hyperfine units qalc awk cc; do
    if ! command -v "$tool" >/dev/null; then
        echo "measure-cli: '$tool' is missing (apt-get install hyperfine units qalc)" >&2
        exit 1
    fi
done

if [ -z "${PELNARO_CALC:-}" ]; then
    cmake -S . -B build/cli-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPELNARO_BUILD_GUI=OFF -DPELNARO_BUILD_TESTS=OFF >/dev/null
    cmake --build build/cli-release --target pelnaro-calc -j2 >/dev/null
    PELNARO_CALC=$PWD/build/cli-release/tools/pelnaro-calc
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Levels from -60 to +30 dBm with three decimals, the same list in each program's own input form.
# "-0.000" is turned into "0.000": the window refuses a minus zero, the other two do not.
awk -v n="$LINES" 'BEGIN { srand(1); for (i = 0; i < n; i++) {
        v = sprintf("%.3f", rand() * 90 - 60); if (v == "-0.000") v = "0.000"; print v } }' \
    >"$work/dbm.txt"
awk '{ print "dBm(" $1 ")"; print "mW" }' "$work/dbm.txt" >"$work/units.txt"
head -n "$QALC_LINES" "$work/dbm.txt" | awk '{ print $1 " dBm to mW" }' >"$work/qalc.txt"

printf 'int main(void) { return 0; }\n' >"$work/empty.c"
cc -O2 -o "$work/empty" "$work/empty.c"

echo "The three agree (first lines of each batch output):"
paste <("$PELNARO_CALC" db-to-mw <"$work/dbm.txt" | head -3) \
    <(head -6 "$work/units.txt" | units -t) \
    <(head -3 "$work/qalc.txt" | qalc -t -f -) | sed 's/^/  /'
echo

# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds).
column() { awk -F, -v c="$2" 'NR == 2 { print $c }' "$1"; }

batch() {  # name lines command
    hyperfine --style basic --warmup 1 --min-runs 3 --export-csv "$work/$1.csv" "$3" >&2
    mean=$(column "$work/$1.csv" 2)
    cpu=$(awk -F, 'NR == 2 { print $5 + $6 }' "$work/$1.csv")
    awk -v n="$2" -v t="$mean" -v c="$cpu" -v name="$1" \
        'BEGIN { printf "%-14s %9d lines  %9.3f s  %14.0f values/s  (CPU %.3f s, %.0f values/s)\n",
                 name, n, t, n / t, c, n / c }'
}
single() {  # name command...
    hyperfine --style basic -N --warmup 10 --min-runs 50 --export-csv "$work/$1.1.csv" "$2" >&2
    awk -v t="$(column "$work/$1.1.csv" 2)" -v name="$1" \
        'BEGIN { printf "%-14s %9.2f ms per process\n", name, t * 1000 }'
}

{
    echo "== batch: dBm to mW"
    batch pelnaro-calc "$LINES" "$PELNARO_CALC db-to-mw <$work/dbm.txt >/dev/null"
    batch units "$LINES" "units -t <$work/units.txt >/dev/null"
    batch qalc "$QALC_LINES" "qalc -t -f $work/qalc.txt >/dev/null"
    echo "== single: 10 dBm to mW, one process"
    single pelnaro-calc "$PELNARO_CALC db-to-mw 10"
    single units "units -t dBm(10) mW"
    single qalc "qalc -t '10 dBm to mW'"
    single empty-c "$work/empty"
} | tee "$work/report.txt"

echo "== ratios (how many times pelnaro-calc is ahead)"
awk '
    /^== batch/  { part = "batch" } /^== single/ { part = "single" }
    part == "batch"  && $3 == "lines"   { rate[$1] = $6 }
    part == "single" && $3 == "ms"      { ms[$1] = $2 }
    END {
        for (other in rate) if (other != "pelnaro-calc")
            printf "batch  values/s  vs %-6s %10.1fx\n", other, rate["pelnaro-calc"] / rate[other]
        for (other in ms) if (other != "pelnaro-calc" && other != "empty-c")
            printf "single process   vs %-6s %10.1fx\n", other, ms[other] / ms["pelnaro-calc"]
    }' "$work/report.txt" | sort
awk '/^== single/ { on = 1 } on && $3 == "ms" { ms[$1] = $2 }
    END { printf "single process: pelnaro-calc takes %.2fx the time of an empty C program\n",
          ms["pelnaro-calc"] / ms["empty-c"] }' "$work/report.txt"
