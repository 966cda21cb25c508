#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang 19 under AddressSanitizer and
# UndefinedBehaviorSanitizer into build/fuzz, runs all of them at once for a
# bounded time, and fails when any of them finds an input that breaks a property.
#
# VELMAROK_FUZZ_SECONDS: seconds per harness, 60 unless set; 0 runs only the seeds.
#
# The seeds in fuzz/corpus are only read. What the fuzzer learns is kept in
# build/fuzz/corpus for the next run; a finding is written to build/fuzz/findings
# and can be replayed with: build/fuzz/fuzz/fuzz_<harness> <finding>.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${VELMAROK_FUZZ_SECONDS:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "VELMAROK_FUZZ_SECONDS must be a whole number of seconds, not '$seconds'" >&2
    exit 2
fi
build=build/fuzz
harnesses=(numbertext receipt calculator)

cmake --preset fuzz >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${harnesses[@]/#/fuzz_}"

if ((seconds == 0)); then
    limit=(-runs=0)
else
    limit=(-max_total_time="$seconds")
fi
mkdir -p "$build/findings"

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' INT TERM
for harness in "${harnesses[@]}"; do
    mkdir -p "$build/corpus/$harness"
    # The first corpus directory takes the new inputs; the seeds come second.
    "$build/fuzz/fuzz_$harness" "${limit[@]}" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$harness-" \
        "$build/corpus/$harness" "fuzz/corpus/$harness" >"$build/$harness.log" 2>&1 &
    pids+=($!)
done

status=0
passed=0
for i in "${!harnesses[@]}"; do
    harness="${harnesses[$i]}"
    log="$build/$harness.log"
    if wait "${pids[$i]}"; then
        runs="$(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
        echo "fuzz_$harness: no finding in $runs runs"
        passed=$((passed + 1))
    else
        status=1
        echo "fuzz_$harness: FINDING (log: $log)"
        grep -E 'property broken|^\*\*\*|ERROR: |SUMMARY: |Test unit written to' "$log" | head -n 20
    fi
done
echo "fuzz: $passed passed, $((${#harnesses[@]} - passed)) failed"
exit "$status"
