#!/usr/bin/env bash
# One user's session with the real program on a virtual X display: start it
# from another folder, press the button, close the two message boxes that the
# sample receipt gives, type shipping costs, take a picture and close the
# window. Passes when both boxes appeared, the program ended with status 0,
# and BON.TXT and the folders around it were left exactly as they were.
#
# usage: user_session.sh VELMAROK CLOSE_WINDOW RECEIPT OUTPUT_DIR
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../scripts/x11-session.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-session.bash"
if [[ "${1:-}" != --on-display ]]; then
    # A display of its own, so that no desktop or window manager takes part.
    run_on_own_display 100 "$0" "$@"
fi
shift
(($# == 4)) || {
    echo "usage: $0 VELMAROK CLOSE_WINDOW RECEIPT OUTPUT_DIR" >&2
    exit 2
}
velmarok="$1" close_window="$2" receipt="$3" output="$4"

readonly EXPECTED_MESSAGES=2

begin_session

# The program reads BON.TXT from the folder that holds it, so both are copied
# into a folder of their own; it is started from another, empty folder.
mkdir "$work/program" "$work/cwd" "$work/runtime"
chmod 700 "$work/runtime"
cp "$velmarok" "$work/program/Velmarok"
cp "$receipt" "$work/program/BON.TXT"
touch -d '2026-03-14 10:42:00' "$work/program/BON.TXT"
receipt_before="$(sha256sum <"$work/program/BON.TXT") $(stat -c %Y "$work/program/BON.TXT")"
listing_before="$(ls -A "$work/program")"

mkdir -p "$output"
(cd "$work/cwd" && exec env LC_ALL=nl_NL.UTF-8 LANG=nl_NL.UTF-8 XDG_RUNTIME_DIR="$work/runtime" \
    "$work/program/Velmarok") &
program_pid=$!

window="$(find_window "$WINDOW_TITLE" 20)" || fail "the window \"$WINDOW_TITLE\" did not appear"
echo "window $window"

click_at "$window" "${COMMAND1_CENTRE[@]}"
messages="$(close_message_boxes 10 3)"
echo "message boxes closed: $messages"

type_into "$window" "${TEXT3_CENTRE[@]}" 10
sleep 0.5
take_screenshot "$window" "$output/session.png"

"$close_window" "$window"
if ! timeout 10 tail --pid="$program_pid" -f /dev/null; then
    fail "the program did not end within 10 s after its window was closed"
fi
status=0
wait "$program_pid" || status=$?
program_pid=""

((messages == EXPECTED_MESSAGES)) || fail "$messages message boxes, expected $EXPECTED_MESSAGES"
((status == 0)) || fail "the program ended with status $status"
receipt_after="$(sha256sum <"$work/program/BON.TXT") $(stat -c %Y "$work/program/BON.TXT")"
[[ "$receipt_after" == "$receipt_before" ]] || fail "BON.TXT was changed"
[[ "$(ls -A "$work/program")" == "$listing_before" ]] || fail "files appeared beside the program"
[[ -z "$(ls -A "$work/cwd")" ]] || fail "files appeared in the working directory"
echo "PASS: $messages message boxes, exit status 0, BON.TXT untouched; picture in $output/session.png"
