#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer + UndefinedBehaviorSanitizer)
# in build/fuzz and runs each for SECONDS (default 60), all at once, starting from its seed corpus
# in fuzz/corpus/<target>/. An input that breaks a target is saved under
# build/fuzz/findings/<target>/; copy it into the seed corpus so that every test run replays it.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The reading rule looks at 31 bytes and the writing rule at 4; batch input and a help document may
# be any length, and the RF commands take a table.
declare -A max_len=([read_number]=48 [write_number]=4 [batch]=4096 [rf]=4096 [helpdoc]=16384)
targets=(read_number write_number batch rf helpdoc)
for target in "${targets[@]}"; do
    [ -x "build/fuzz/fuzz/fuzz_$target" ] ||
        { echo "fuzz: no build/fuzz/fuzz/fuzz_$target (is it in the fuzz build preset?)" >&2; exit 2; }
done
pids=()
for target in "${targets[@]}"; do
    mkdir -p "build/fuzz/work/$target" "build/fuzz/findings/$target"
    nice -n 19 "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" \
        -max_len="${max_len[$target]}" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/$target/" \
        "build/fuzz/work/$target" "fuzz/corpus/$target" >"build/fuzz/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
i=0
for target in "${targets[@]}"; do
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$target.log")
        echo "$target: ${runs:-?} inputs, no finding"
    else
        echo "$target: FINDING (see build/fuzz/$target.log and build/fuzz/findings/$target/)"
        grep -E '^(==|SUMMARY|.*broken:)' "build/fuzz/$target.log" | head -n 5 || true
        failed=1
    fi
    i=$((i + 1))
done
exit "$failed"
