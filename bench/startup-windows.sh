#!/usr/bin/env bash
# Times Velmarok.exe under Wine from its start until its window is mapped, and
# takes its peak memory, against a minimal Win32 window with one button built
# with the same flags: the floor for any Win32 program under Wine; and against
# the same window carrying Velmarok's manifest, the floor for a program with
# the platform's visual styles (Common Controls 6). All run on one warm Wine
# prefix, through bench/startup.sh (a private Xvfb display, a warm-up, then
# alternating runs). Prints the best and median times, the median peak
# resident sets and the ratios.
#
# usage: bench/startup-windows.sh [RUNS]   (default 20)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${1:-20}"
windows_build=build/windows-bench

if [[ "${2:-}" != --on-display ]]; then
    cmake --preset windows-bench >/dev/null
    cmake --build "$windows_build" --target Velmarok minimal_win32_window \
        minimal_win32_window_manifest -j 4 >/dev/null
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target time_to_window -j 4 >/dev/null
    # The Wine server and its desktop belong to one X display, so everything
    # from here on runs on the one that startup.sh would otherwise start.
    exec timeout 300 xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" "$runs" --on-display
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
wine="$(command -v /usr/lib/wine/wine64 wine64 wine | head -n 1)"
export WINEPREFIX="$root/$windows_build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# The Wine server stays up between the runs, as it does while a user works;
# one already running for the prefix is used as it is.
wineserver -p30 2>/dev/null || true
"$wine" wineboot --init

# startup.sh starts a program without arguments, so each runs through a
# wrapper that becomes the Windows process.
for name in Velmarok minimal_win32_window minimal_win32_window_manifest; do
    exe="$(find "$windows_build" -name "$name.exe" | head -n 1)"
    printf '#!/bin/sh\nexec "%s" "%s"\n' "$wine" "$root/$exe" >"$work/$name"
    chmod +x "$work/$name"
done

figures="$(bench/startup.sh --on-display "$root/build/bench/bench/time_to_window" "$runs" \
    "$work/Velmarok" "Velmarok bon calculator" \
    "$work/minimal_win32_window" "Minimal Win32 window" \
    "$work/minimal_win32_window_manifest" "Minimal Win32 window")"

size="$(stat -c %s "$(find "$windows_build" -name Velmarok.exe | head -n 1)")"
awk -v runs="$runs" -v cores="$(nproc)" -v size="$size" '
{ best[NR] = $1; median[NR] = $2; kb[NR] = $3 }
function row(measure, name, i, value, unit, scale) {
    printf "%-30s %-19s %7.1f %s", measure, name, value[i] / scale, unit
    if (i > 1) printf "   Velmarok %.2fx", value[1] / value[i]
    printf "\n"
}
END {
    printf "== Velmarok.exe under Wine, %d runs each, on %d cores\n", runs, cores
    split("Velmarok.exe|minimal window|minimal + manifest", names, "|")
    for (i = 1; i <= 3; i++) row("start-up until window mapped", names[i], i, best, "ms", 1e6)
    for (i = 1; i <= 3; i++) row("  median of the runs", names[i], i, median, "ms", 1e6)
    for (i = 1; i <= 3; i++) row("start-up peak RSS", names[i], i, kb, "MB", 1024)
    printf "%-30s %-19s %7d KB\n", "size", "Velmarok.exe", size / 1024
}' <<<"$figures"
