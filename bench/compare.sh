#!/usr/bin/env bash
# Measures Velmarok against familiar tools in one run, on the same files.
#
# Builds the measuring tools in build/bench (Release with LTO), generates a
# realistic receipt of 100 MB (and one of 10 MB), a varied one of 100 MB
# (half of the amounts grouped, returns, lines without prices), a dense one
# of 100 MB (nine lines in ten item lines), the realistic one saved as
# UTF-16 (little endian, with its byte-order mark) and the realistic one with
# its lines ended by LF alone once, and
# prints one section per question, then a summary of them all. Every timing of a tool is the best
# of three runs with the file in the page cache; a start-up is the best of
# twenty, shown with their median, as a shared machine spreads them widely.
# Add a question as a section_* function, list it in main, and put its figures
# into the summary. Once built, the whole run takes under a minute.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"
data="$build/data"
receipt_100="$data/realistic-100mb.txt"
receipt_10="$data/realistic-10mb.txt"
varied_100="$data/varied-100mb.txt"
dense_100="$data/dense-100mb.txt"
utf16_100="$data/realistic-100mb-utf16.txt"
lf_only_100="$data/realistic-100mb-lf-only.txt"
runs=3
startup_runs=20

# The figures that the summary shows, filled by the sections.
declare -A throughput_ns=() varied_ns=() dense_ns=() startup=() keystroke_ns=() big_line_kb=()
declare -A utf16_ns=() lf_only_ns=()
evaluation_kb=""

build_tools() {
    echo "Building the measuring tools in $build ..."
    cmake -S "$root" --preset bench >/dev/null
    cmake --build "$build" --target generate_receipt evaluate_receipt keystroke_benchmark \
        Velmarok minimal_window time_to_window -j "$(nproc)" >/dev/null
}

generate_receipts() {
    mkdir -p "$data"
    "$build/bench/generate_receipt" realistic 100 "$receipt_100"
    "$build/bench/generate_receipt" realistic 10 "$receipt_10"
    "$build/bench/generate_receipt" varied 100 "$varied_100"
    "$build/bench/generate_receipt" dense 100 "$dense_100"
    # What a Windows editor saves as "Unicode": the same text, two bytes a unit.
    { printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$receipt_100"; } >"$utf16_100"
    # What an editor saves with Unix line ends: the same text without its CRs.
    tr -d '\r' <"$receipt_100" >"$lf_only_100"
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

# Times the four tools on file $1 into the array named $2.
time_tools() {
    local file="$1"
    local -n into="$2"
    cat "$file" >/dev/null
    into["Velmarok"]="$(best_time_ns evaluate_receipt "$file")"
    into["wc -l"]="$(best_time_ns count_lines "$file")"
    into["mawk"]="$(best_time_ns sum_with_mawk "$file")"
    into["gawk"]="$(best_time_ns sum_with_gawk "$file")"
}

# Prints the times of the array named $2 for file $1.
print_tools() {
    local file="$1" megabytes name
    local -n times="$2"
    megabytes="$(megabytes_of "$file")"
    echo
    echo "== Throughput on $(basename "$file") ($megabytes MB), best of $runs"
    printf "%-10s %9s %9s\n" "tool" "seconds" "MB/s"
    for name in "Velmarok" "wc -l" "mawk" "gawk"; do
        awk -v name="$name" -v ns="${times[$name]}" -v mb="$megabytes" \
            'BEGIN { printf "%-10s %9.3f %9.0f\n", name, ns / 1e9, mb / (ns / 1e9) }'
    done
    awk -v v="${times[Velmarok]}" -v mawk="${times[mawk]}" -v gawk="${times[gawk]}" \
        -v wc="${times[wc -l]}" 'BEGIN {
            printf "Velmarok vs mawk:  %.1fx faster\n", mawk / v
            printf "Velmarok vs gawk:  %.1fx faster\n", gawk / v
            printf "Velmarok vs wc -l: %.1fx the time\n", v / wc
        }'
    echo "Velmarok's result: $(evaluate_receipt "$file")"
}

section_throughput() {
    time_tools "$receipt_100" throughput_ns
    print_tools "$receipt_100" throughput_ns
    time_tools "$varied_100" varied_ns
    print_tools "$varied_100" varied_ns
    time_tools "$dense_100" dense_ns
    print_tools "$dense_100" dense_ns
}

# Times Velmarok on file $2 and on its twin $3, the same receipt saved
# another way, into the array named $1 (keys "file" and "twin"), and prints
# both under the heading $4 with the ratio named $5.
time_twins() {
    local -n into="$1"
    local file="$2" twin="$3"
    cat "$file" "$twin" >/dev/null
    into[file]="$(best_time_ns evaluate_receipt "$file")"
    into[twin]="$(best_time_ns evaluate_receipt "$twin")"
    echo
    echo "== $4, best of $runs"
    awk -v file_ns="${into[file]}" -v twin_ns="${into[twin]}" -v ratio="$5" \
        -v file="$(basename "$file") ($(megabytes_of "$file") MB)" \
        -v twin="$(basename "$twin") ($(megabytes_of "$twin") MB)" 'BEGIN {
            printf "%-44s %9.3f s\n", file, file_ns / 1e9
            printf "%-44s %9.3f s\n", twin, twin_ns / 1e9
            printf "%s: %.2fx the time\n", ratio, file_ns / twin_ns
        }'
    echo "Velmarok's result: $(evaluate_receipt "$file")"
}

# The realistic receipt in UTF-16 against the same receipt in UTF-8.
section_utf16() {
    time_twins utf16_ns "$utf16_100" "$receipt_100" \
        "The same receipt in UTF-16 and in UTF-8" "UTF-16 vs UTF-8"
}

# A receipt saved with LF alone is one line that no CR ends: nothing is
# counted, and its pieces cut at LF are looked at only to say how many item
# lines were lost. Timed against its CR LF twin, the same bytes with CRs.
section_lf_only() {
    time_twins lf_only_ns "$lf_only_100" "$receipt_100" \
        "The same receipt with LF alone and with CR LF" "LF alone vs CR LF"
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
    evaluation_kb="$kilobytes"
}

# Peak memory on sparse files of 5 GB without CR, a 2 GB line and 64 MiB lines.
section_big_lines() {
    echo
    echo "== Peak memory of the evaluation on huge lines (bench/peak_memory.sh)"
    local report name _bytes kilobytes _
    report="$("$root/bench/peak_memory.sh" "$build/bench/evaluate_receipt" "$data/huge")"
    echo "$report"
    while read -r name _bytes kilobytes _; do
        big_line_kb["$name"]="$kilobytes"
    done <<<"$(tail -n +2 <<<"$report")"
}

# Time until the window is mapped and peak memory, Velmarok against a Qt
# Widgets window with one button, the floor for any program built on Qt.
section_startup() {
    echo
    echo "== Start-up until the window is mapped, $startup_runs runs each, under Xvfb"
    local figures
    figures="$("$root/bench/startup.sh" "$build/bench/time_to_window" "$startup_runs" \
        "$(<"$build/Velmarok.path")" "Velmarok bon calculator" \
        "$build/bench/minimal_window" "Minimal Qt window")"
    {
        read -r 'startup[velmarok_ns]' 'startup[velmarok_median_ns]' 'startup[velmarok_kb]'
        read -r 'startup[floor_ns]' 'startup[floor_median_ns]' 'startup[floor_kb]'
    } <<<"$figures"
    printf "%-16s %9s %11s %14s\n" "program" "best ms" "median ms" "peak RSS KB"
    print_startup velmarok Velmarok
    print_startup floor "minimal window"
}

# Prints the start-up figures kept under $1 with the name $2.
print_startup() {
    awk -v best="${startup[$1_ns]}" -v median="${startup[$1_median_ns]}" \
        -v kb="${startup[$1_kb]}" -v name="$2" \
        'BEGIN { printf "%-16s %9.1f %11.1f %14d\n", name, best / 1e6, median / 1e6, kb }'
}

# One editField on Text3, whose rule writes Text4 and Text7, with and without
# a view that receives the writes and shows nothing.
section_keystroke() {
    echo
    echo "== One keystroke in Text3 (Google Benchmark, median)"
    local report name real_time
    report="$("$build/bench/keystroke_benchmark" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)"
    while IFS=, read -r name _ real_time _; do
        case "$name" in
        *NoView_median*) keystroke_ns[none]="$real_time" ;;
        *IdleView_median*) keystroke_ns[idle]="$real_time" ;;
        esac
    done <<<"$report"
    printf "%-22s %6.0f ns\n" "without a view" "${keystroke_ns[none]}"
    printf "%-22s %6.0f ns\n" "with an idle view" "${keystroke_ns[idle]}"
}

section_summary() {
    echo
    echo "== Summary on $(nproc) cores (nproc)"
    awk -v v="${throughput_ns[Velmarok]}" -v mawk="${throughput_ns[mawk]}" \
        -v gawk="${throughput_ns[gawk]}" -v wc="${throughput_ns[wc -l]}" \
        -v eval_kb="$evaluation_kb" \
        -v vv="${varied_ns[Velmarok]}" -v vmawk="${varied_ns[mawk]}" \
        -v vgawk="${varied_ns[gawk]}" -v vwc="${varied_ns[wc -l]}" \
        -v dv="${dense_ns[Velmarok]}" -v dmawk="${dense_ns[mawk]}" \
        -v dgawk="${dense_ns[gawk]}" -v dwc="${dense_ns[wc -l]}" \
        -v u16="${utf16_ns[file]}" -v u8="${utf16_ns[twin]}" \
        -v lf="${lf_only_ns[file]}" -v crlf="${lf_only_ns[twin]}" \
        -v no_cr_kb="${big_line_kb[no-cr]}" -v huge_line_kb="${big_line_kb[huge-line]}" \
        -v long_lines_kb="${big_line_kb[long-lines]}" \
        -v vs="${startup[velmarok_ns]}" -v fs="${startup[floor_ns]}" \
        -v vms="${startup[velmarok_median_ns]}" -v fms="${startup[floor_median_ns]}" \
        -v vkb="${startup[velmarok_kb]}" -v fkb="${startup[floor_kb]}" \
        -v key_none="${keystroke_ns[none]}" -v key_idle="${keystroke_ns[idle]}" '
        function row(measure, velmarok, against, ratio,   line) {
            line = sprintf("%-30s %12s   %-17s %s", measure, velmarok, against, ratio)
            sub(/ +$/, "", line)
            print line
        }
        BEGIN {
            row("measure", "Velmarok", "against", "ratio")
            row("evaluation of 100 MB", sprintf("%.3f s", v / 1e9),
                sprintf("mawk %.3f s", mawk / 1e9), sprintf("%.1fx faster", mawk / v))
            row("", "", sprintf("gawk %.3f s", gawk / 1e9), sprintf("%.1fx faster", gawk / v))
            row("", "", sprintf("wc -l %.3f s", wc / 1e9), sprintf("%.1fx the time", v / wc))
            row("varied receipt of 100 MB", sprintf("%.3f s", vv / 1e9),
                sprintf("mawk %.3f s", vmawk / 1e9), sprintf("%.1fx faster", vmawk / vv))
            row("", "", sprintf("gawk %.3f s", vgawk / 1e9), sprintf("%.1fx faster", vgawk / vv))
            row("", "", sprintf("wc -l %.3f s", vwc / 1e9), sprintf("%.1fx the time", vv / vwc))
            row("dense receipt of 100 MB", sprintf("%.3f s", dv / 1e9),
                sprintf("mawk %.3f s", dmawk / 1e9), sprintf("%.1fx faster", dmawk / dv))
            row("", "", sprintf("gawk %.3f s", dgawk / 1e9), sprintf("%.1fx faster", dgawk / dv))
            row("", "", sprintf("wc -l %.3f s", dwc / 1e9), sprintf("%.1fx the time", dv / dwc))
            row("the 100 MB receipt in UTF-16", sprintf("%.3f s", u16 / 1e9),
                sprintf("UTF-8 %.3f s", u8 / 1e9), sprintf("%.2fx the time", u16 / u8))
            row("the 100 MB receipt, LF alone", sprintf("%.3f s", lf / 1e9),
                sprintf("CR LF %.3f s", crlf / 1e9), sprintf("%.2fx the time", lf / crlf))
            row("evaluation peak RSS, 100 MB", eval_kb " KB", "", "")
            row("  5 GB without CR", no_cr_kb " KB", "", "")
            row("  2 GB line, then an item line", huge_line_kb " KB", "", "")
            row("  1 GiB of 64 MiB lines", long_lines_kb " KB", "", "")
            row("start-up until window mapped", sprintf("%.1f ms", vs / 1e6),
                sprintf("floor %.1f ms", fs / 1e6), sprintf("%.2fx", vs / fs))
            row("  median of the runs", sprintf("%.1f ms", vms / 1e6),
                sprintf("floor %.1f ms", fms / 1e6), sprintf("%.2fx", vms / fms))
            row("start-up peak RSS", vkb " KB", "floor " fkb " KB", sprintf("%.2fx", vkb / fkb))
            row("keystroke in Text3, no view", sprintf("%.0f ns", key_none), "", "")
            row("keystroke, idle view", sprintf("%.0f ns", key_idle), "", "")
        }'
}

main() {
    build_tools
    generate_receipts
    section_throughput
    section_utf16
    section_lf_only
    section_memory
    section_big_lines
    section_startup
    section_keystroke
    section_summary
}

main "$@"
