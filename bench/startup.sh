#!/usr/bin/env bash
# Times programs from their start until their window is mapped, and takes
# their peak memory, on a virtual X display of their own without a window
# manager. Each program has a warm-up run; then RUNS rounds follow, in which
# every program runs once in turn, so that all of them meet the same load.
# Every run ends with the window closed as a user closes it. All programs run
# under one Dutch locale, the xcb platform and a fresh runtime directory.
#
# Prints one line per program, in the order given: the best and the median
# time in nanoseconds and the median peak resident set in kilobytes.
#
# usage: startup.sh TIME_TO_WINDOW RUNS PROGRAM TITLE [PROGRAM TITLE ...]
set -euo pipefail

if [[ "${1:-}" != --on-display ]]; then
    exec timeout 200 xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" --on-display "$@"
fi
shift
(($# >= 4 && $# % 2 == 0)) || {
    echo "usage: $0 TIME_TO_WINDOW RUNS PROGRAM TITLE [PROGRAM TITLE ...]" >&2
    exit 2
}
time_to_window="$1" runs="$2"
shift 2
programs=() titles=()
while (($# > 0)); do
    programs+=("$1")
    titles+=("$2")
    shift 2
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/runtime" "$work/cwd"
chmod 700 "$work/runtime"
cd "$work/cwd"

# Runs program $1 once and prints "nanoseconds kilobytes".
measure_once() {
    env LC_ALL=nl_NL.UTF-8 LANG=nl_NL.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        "$time_to_window" "${titles[$1]}" "${programs[$1]}"
}

# The warm-up fills the page cache and the font caches.
for i in "${!programs[@]}"; do
    measure_once "$i" >/dev/null
done
for ((run = 0; run < runs; run++)); do
    for i in "${!programs[@]}"; do
        measure_once "$i" >>"$work/record-$i"
    done
done

# Prints the smallest and the median of column $2 of program $1's record.
smallest_and_median() {
    cut -d ' ' -f "$2" "$work/record-$1" | sort -n | sed -n "1p;$(((runs + 1) / 2))p" | paste -s -d ' '
}

for i in "${!programs[@]}"; do
    read -r best_ns median_ns < <(smallest_and_median "$i" 1)
    read -r _ median_kb < <(smallest_and_median "$i" 2)
    echo "$best_ns $median_ns $median_kb"
done
