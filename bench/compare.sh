#!/usr/bin/env bash
# Measures Velmarok against familiar tools in one run, on the same files.
#
# Builds the measuring tools in build/bench (Release), generates a realistic
# receipt of 100 MB (and one of 10 MB) once, and prints one section per
# question. Every timing is the best of three runs with the file in the page
# cache. Add a question as a section_* function and list it in main.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"
data="$build/data"
receipt_100="$data/realistic-100mb.txt"
receipt_10="$data/realistic-10mb.txt"
runs=3

build_tools() {
    echo "Building the measuring tools in $build ..."
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON >/dev/null
    cmake --build "$build" --target generate_receipt evaluate_receipt -j "$(nproc)" >/dev/null
}

generate_receipts() {
    mkdir -p "$data"
    "$build/bench/generate_receipt" realistic 100 "$receipt_100"
    "$build/bench/generate_receipt" realistic 10 "$receipt_10"
}

evaluate_receipt() { "$build/bench/evaluate_receipt" "$@"; }
count_lines() { wc -l "$@"; }
sum_with_mawk() { LC_ALL=C mawk '{ s += $NF } END { print s }' "$@"; }
sum_with_gawk() { LC_ALL=C gawk '{ s += $NF } END { print s }' "$@"; }

# Nanoseconds of the fastest of $runs runs of the command.
best_time_ns() {
    local best="" start end
    for ((run = 0; run < runs; run++)); do
        start="$(date +%s%N)"
        "$@" >/dev/null
        end="$(date +%s%N)"
        if [[ -z "$best" || $((end - start)) -lt "$best" ]]; then
            best=$((end - start))
        fi
    done
    echo "$best"
}

megabytes_of() { awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", bytes / 1e6 }'; }

section_throughput() {
    local file="$receipt_100" megabytes name
    megabytes="$(megabytes_of "$file")"
    cat "$file" >/dev/null
    echo
    echo "== Throughput on $(basename "$file") ($megabytes MB), best of $runs"
    declare -A nanoseconds
    local -a names=("Velmarok" "wc -l" "mawk" "gawk")
    nanoseconds["Velmarok"]="$(best_time_ns evaluate_receipt "$file")"
    nanoseconds["wc -l"]="$(best_time_ns count_lines "$file")"
    nanoseconds["mawk"]="$(best_time_ns sum_with_mawk "$file")"
    nanoseconds["gawk"]="$(best_time_ns sum_with_gawk "$file")"
    printf "%-10s %9s %9s\n" "tool" "seconds" "MB/s"
    for name in "${names[@]}"; do
        awk -v name="$name" -v ns="${nanoseconds[$name]}" -v mb="$megabytes" \
            'BEGIN { printf "%-10s %9.3f %9.0f\n", name, ns / 1e9, mb / (ns / 1e9) }'
    done
    local velmarok="${nanoseconds[Velmarok]}"
    awk -v v="$velmarok" -v mawk="${nanoseconds[mawk]}" -v gawk="${nanoseconds[gawk]}" \
        -v wc="${nanoseconds[wc -l]}" 'BEGIN {
            printf "Velmarok vs mawk:  %.1fx faster\n", mawk / v
            printf "Velmarok vs gawk:  %.1fx faster\n", gawk / v
            printf "Velmarok vs wc -l: %.1fx the time\n", v / wc
        }'
    echo "Velmarok's result: $(evaluate_receipt "$file")"
}

section_memory() {
    local file
    echo
    echo "== Peak memory of the evaluation (/usr/bin/time -f %M)"
    for file in "$receipt_10" "$receipt_100"; do
        local kilobytes
        kilobytes="$( { /usr/bin/time -f %M "$build/bench/evaluate_receipt" "$file" >/dev/null; } 2>&1)"
        printf "%-24s %6s MB file  %6s KB peak RSS\n" "$(basename "$file")" \
            "$(megabytes_of "$file")" "$kilobytes"
    done
}

main() {
    build_tools
    generate_receipts
    section_throughput
    section_memory
}

main "$@"
