#!/usr/bin/env bash
# A long reading of the real program on a virtual X display: with BON.TXT a
# sparse file of 20 GB, or a link to /proc/self/pagemap, a press shows the
# progress box (a window titled "Velmarok") within a second; Escape, or
# Space on its Stoppen, ends the reading within a second, and then exactly
# one message box comes. Passes when the program then ends with status 0.
#
# usage: long_reading.sh VELMAROK CLOSE_WINDOW
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../scripts/x11-session.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-session.bash"
if [[ "${1:-}" != --on-display ]]; then
    run_on_own_display 100 "$0" "$@"
fi
shift
velmarok="$(realpath "$1")" close_window="$(realpath "$2")"

begin_session

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Prints the id of a visible window titled "Velmarok" other than $1, polling
# every 20 ms for up to $2 seconds.
wait_for_box() {
    local other="$1" deadline=$(($(now_ms) + $2 * 1000)) box
    while (($(now_ms) < deadline)); do
        box="$(xdotool search --onlyvisible --name "^$MESSAGE_TITLE\$" 2>/dev/null |
            grep -vx "$other" | head -n 1 || true)"
        if [[ -n "$box" ]]; then
            echo "$box"
            return 0
        fi
        sleep 0.02
    done
    return 1
}

# Case $1: BON.TXT made by the command $3..., stopped with key $2.
run_case() {
    local case_name="$1" key="$2" window pressed box stopped message
    shift 2
    rm -rf "$work/program"
    mkdir "$work/program"
    cp "$velmarok" "$work/program/Velmarok"
    "$@" "$work/program/BON.TXT"
    (cd "$work" && exec env LC_ALL=nl_NL.UTF-8 XDG_RUNTIME_DIR="$work/runtime" \
        "$work/program/Velmarok") &
    program_pid=$!
    window="$(find_window "$WINDOW_TITLE" 20)" || fail "$case_name: no window"

    # Taken before the click, so the time counted is never short.
    pressed="$(now_ms)"
    click_at "$window" "${COMMAND1_CENTRE[@]}"
    box="$(wait_for_box "" 5)" || fail "$case_name: no progress box"
    (($(now_ms) - pressed < 1000)) ||
        fail "$case_name: the progress box came after $(($(now_ms) - pressed)) ms"

    stopped="$(now_ms)"
    timeout 5 xdotool windowfocus --sync "$box" key "$key"
    message="$(wait_for_box "$box" 5)" || fail "$case_name: no message after the stop"
    (($(now_ms) - stopped < 1000)) ||
        fail "$case_name: the message came $(($(now_ms) - stopped)) ms after the stop"
    wait_until_gone "$box" 5 || fail "$case_name: the progress box stays"
    timeout 5 xdotool windowfocus --sync "$message" key Return
    wait_until_gone "$message" 5 || fail "$case_name: the message box stays"
    if wait_for_box "" 1 >/dev/null; then
        fail "$case_name: another box follows"
    fi

    "$close_window" "$window"
    timeout 10 tail --pid="$program_pid" -f /dev/null || fail "$case_name: did not end"
    wait "$program_pid" || fail "$case_name: exit status $?"
    program_pid=""
    echo "ok: $case_name"
}

sparse() {
    truncate -s 20G "$1"
}
pagemap() {
    ln -s /proc/self/pagemap "$1"
}

mkdir -m 700 "$work/runtime"
run_case "sparse 20 GB, Escape" Escape sparse
run_case "sparse 20 GB, Stoppen" space sparse
run_case "/proc/self/pagemap, Escape" Escape pagemap
echo "PASS"
