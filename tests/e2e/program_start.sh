#!/usr/bin/env bash
# The real program does only what it is for: Qt's own command-line options
# change nothing and read no file; of Qt's platforms the environment can
# choose only those of a desktop (xcb and wayland, not vnc or offscreen);
# started with its standard streams closed, or with standard error a pipe
# that no one reads and no runtime folder, it still shows its window and
# makes no folder; without a display it ends with status 1 and one line
# that says so.
#
# usage: program_start.sh VELMAROK CLOSE_WINDOW
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../scripts/x11-session.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-session.bash"
if [[ "${1:-}" != --on-display ]]; then
    run_on_own_display 100 "$0" "$@"
fi
shift
velmarok="$(realpath "$1")" close_window="$(realpath "$2")"

begin_session

# Closes the window as a user does and checks that the program ended with 0.
close_and_check() {
    "$close_window" "$1"
    timeout 20 tail --pid="$program_pid" -f /dev/null || fail "$case_name: did not end"
    wait "$program_pid" || fail "$case_name: exit status $?"
    program_pid=""
    echo "ok: $case_name"
}

mkdir -m 700 "$work/runtime"
cd "$work"

case_name="Qt's options change nothing"
# A style sheet that would rename the button and cut the fields short.
printf 'QPushButton { qproperty-text: "X"; } QLineEdit { max-width: 20px; }\n' >"$work/evil.qss"
# LeakSanitizer cannot run under ptrace.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    XDG_RUNTIME_DIR="$work/runtime" strace -qq -e trace=open,openat -o "$work/strace.log" \
    "$velmarok" -qwindowtitle X -qwindowgeometry 50x50+600+600 -stylesheet "$work/evil.qss" \
    -style windows -platform offscreen &
program_pid=$!
window="$(find_window "$WINDOW_TITLE" 30)" || fail "$case_name: no window titled \"$WINDOW_TITLE\""
geometry="$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"
[[ "$geometry" == 271x340 ]] || fail "$case_name: the window is $geometry"
close_and_check "$window"
if grep -q evil.qss "$work/strace.log"; then
    fail "$case_name: the style sheet was read"
fi

case_name="standard streams closed"
(env -u XDG_RUNTIME_DIR "$velmarok" <&- >&- 2>&-) &
program_pid=$!
window="$(find_window "$WINDOW_TITLE" 30)" || fail "$case_name: no window"
close_and_check "$window"

# Starts the program ($@ before it: variables for env) and checks that its
# window appears on this X display.
start_on_display() {
    env "$@" "$velmarok" &
    program_pid=$!
    window="$(find_window "$WINDOW_TITLE" 30)" || fail "$case_name: no window on the X display"
}

for platform in vnc:port=5964 offscreen minimal "xcb;vnc"; do
    case_name="QT_QPA_PLATFORM=$platform picks the desktop's platform"
    start_on_display XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM="$platform"
    close_and_check "$window"
done

case_name="QT_QPA_PLATFORM=wayland is obeyed"
# No compositor: the program does not fall back to the X display it has.
status=0
XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=none \
    timeout 20 "$velmarok" 2>"$work/stderr" || status=$?
((status == 1)) || fail "$case_name: exit status $status"
grep -q '^Velmarok: cannot connect to the display' "$work/stderr" ||
    fail "$case_name: $(cat "$work/stderr")"
echo "ok: $case_name"

case_name="standard error a pipe no one reads, no runtime folder"
mkdir "$work/tmp"
# An unknown style makes Qt write a warning, into the closed pipe.
# shellcheck disable=SC2016  # $1 belongs to the inner shell
start_on_display -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" QT_STYLE_OVERRIDE=no-such-style \
    bash -c 'set -o pipefail; "$1" 2>&1 | true' _
close_and_check "$window"
[[ -z "$(ls -A "$work/tmp")" ]] || fail "$case_name: made $(ls -A "$work/tmp") in TMPDIR"

case_name="no display"
status=0
env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" "$velmarok" 2>"$work/stderr" || status=$?
((status == 1)) || fail "$case_name: exit status $status"
[[ "$(wc -l <"$work/stderr")" == 1 ]] || fail "$case_name: $(cat "$work/stderr")"
grep -q '^Velmarok: cannot connect to the display' "$work/stderr" ||
    fail "$case_name: $(cat "$work/stderr")"
[[ -z "$(find "$work" -name 'core*')" ]] || fail "$case_name: a core was dumped"
echo "ok: $case_name"

echo "PASS: no options, only a desktop's platforms, closed streams and pipes survived, a missing display named"
