#!/usr/bin/env bash
# Times Velmarok.exe under Wine from its start until its window is mapped, and
# takes its peak memory, against a minimal Win32 window with one button built
# with the same flags (bench/minimal_window_win32.cpp). Both run on a virtual
# X display of their own, on a Wine prefix of their own whose server is kept
# running, under a Dutch locale; each has a warm-up run, then RUNS rounds
# follow in which each runs once in turn. Every run ends with the window
# closed as a user closes it.
#
# Builds time_to_window with the bench preset and the two programs with the
# windows preset. Prints the best and the median time and the median peak
# resident set of the Wine process for each, and their ratios.
#
# usage: bench/startup-windows.sh [RUNS]   (20 unless given)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-20}"

if [[ "${2:-}" != --on-display ]]; then
    cd "$root"
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target time_to_window -j 4 >/dev/null
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target Velmarok minimal_window_win32 -j 4 >/dev/null
    exec timeout 600 xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" "$runs" --on-display
fi

time_to_window="$root/build/bench/bench/time_to_window"
velmarok="$(<"$root/build/windows/Velmarok.path")"
minimal="$root/build/windows/bench/minimal_window_win32.exe"
wine="$(command -v /usr/lib/wine/wine64 wine64 wine | head -n 1)"

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
export LC_ALL=nl_NL.UTF-8 LANG=nl_NL.UTF-8
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/cwd" "$WINEPREFIX"
cd "$work/cwd"

# A server that stays up between the runs, so that each run starts only the
# program, as on Windows, and not Wine's server and services.
wineserver -p
wineboot --init >/dev/null 2>&1

names=(Velmarok.exe "minimal window")
programs=("$velmarok" "$minimal")
titles=("Velmarok bon calculator" "Minimal Win32 window")
for i in 0 1; do
    "$time_to_window" "${titles[$i]}" "$wine" "${programs[$i]}" >/dev/null
done
for ((run = 0; run < runs; run++)); do
    for i in 0 1; do
        "$time_to_window" "${titles[$i]}" "$wine" "${programs[$i]}" >>"$work/record-$i"
    done
done

# Prints the smallest and the median of column $2 of program $1's record.
smallest_and_median() {
    cut -d ' ' -f "$2" "$work/record-$1" | sort -n | sed -n "1p;$(((runs + 1) / 2))p" | paste -s -d ' '
}
declare -a best median kilobytes
for i in 0 1; do
    read -r 'best[i]' 'median[i]' < <(smallest_and_median "$i" 1)
    read -r _ 'kilobytes[i]' < <(smallest_and_median "$i" 2)
done

echo "== Start-up under Wine until the window is mapped, $runs runs each, under Xvfb"
printf "%-16s %9s %11s %14s\n" program "best ms" "median ms" "peak RSS KB"
for i in 0 1; do
    awk -v name="${names[$i]}" -v b="${best[$i]}" -v m="${median[$i]}" -v k="${kilobytes[$i]}" \
        'BEGIN { printf "%-16s %9.1f %11.1f %14d\n", name, b / 1e6, m / 1e6, k }'
done
awk -v b0="${best[0]}" -v b1="${best[1]}" -v m0="${median[0]}" -v m1="${median[1]}" \
    -v k0="${kilobytes[0]}" -v k1="${kilobytes[1]}" \
    'BEGIN { printf "%-16s %8.2fx %10.2fx %13.2fx\n", "ratio", b0 / b1, m0 / m1, k0 / k1 }'
