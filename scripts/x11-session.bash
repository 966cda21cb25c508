# Drives the Velmarok window under an X server without a window manager, as a
# user would: xdotool moves the real pointer and types real keys. Sourced by
# scripts/screenshot.sh and by the end-to-end tests. Every wait is bounded.
# shellcheck shell=bash disable=SC2034  # the constants are for the scripts that source this

readonly WINDOW_TITLE='Velmarok bon calculator'
readonly MESSAGE_TITLE='Velmarok'

# The centres of the controls in the client area, in pixels at 96 dpi.
readonly COMMAND1_CENTRE=(136 24)
readonly TEXT3_CENTRE=(216 148)

# Runs script $2 again, with --on-display and the arguments after $2, on a
# virtual X display of its own at 96 dpi, where the centres above hold; it
# gets at most $1 seconds. The scripts call it before anything else.
run_on_own_display() {
    local seconds="$1" script="$2"
    shift 2
    exec timeout "$seconds" xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$script" --on-display "$@"
}

# Prints the id of the visible window whose title is exactly $1, waiting up
# to $2 seconds for it to appear.
find_window() {
    local deadline=$((SECONDS + $2)) found
    while ((SECONDS <= deadline)); do
        # xdotool ends on an X error when a window it looks at goes away
        # meanwhile (a box laid out unseen and dropped): then it looks again.
        found="$(timeout $((deadline - SECONDS + 1)) xdotool search --sync --onlyvisible \
            --name "^$1\$" 2>/dev/null | head -n 1)" || true
        if [[ -n "$found" ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds until window $1 is no longer shown.
wait_until_gone() {
    # shellcheck disable=SC2016  # $1 belongs to the inner shell
    timeout "$2" bash -c \
        'while xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"; do sleep 0.1; done' _ "$1"
}

# Clicks at ($2, $3) in the client area of window $1.
click_at() {
    timeout 5 xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Closes every message box the way a user does, with Return on its OK button,
# and prints how many there were. The first box may take up to $1 seconds to
# appear; the evaluation is over when no further box comes within $2 seconds.
close_message_boxes() {
    local wait="$1" count=0 box
    while box="$(find_window "$MESSAGE_TITLE" "$wait")" && [[ -n "$box" ]]; do
        timeout 5 xdotool windowfocus --sync "$box" key Return
        wait_until_gone "$box" 5
        count=$((count + 1))
        wait="$2"
    done
    echo "$count"
}

# Clicks the field at ($2, $3) in the client area of window $1 and types $4
# into it, one key at a time.
type_into() {
    timeout 5 xdotool windowfocus --sync "$1"
    click_at "$1" "$2" "$3"
    timeout 10 xdotool type --delay 50 "$4"
}

# Writes a picture of window $1 to $2.
take_screenshot() {
    timeout 10 import -window "$1" -strip "$2"
}

# Makes the scratch folder $work for a test and removes it at exit, ending
# the program first if $program_pid still runs.
begin_session() {
    work="$(mktemp -d)"
    program_pid=""
    trap end_session EXIT
}

end_session() {
    if [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid"
    fi
    rm -rf "$work"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
