#!/usr/bin/env bash
# Where the real program finds BON.TXT: beside the running executable, byte
# for byte, at every press. Each case starts Velmarok under strace, presses
# the button, closes the boxes and checks that exactly the BON.TXT beside
# the executable was opened (two boxes come from the sample receipt; the
# decoy receipts give none):
#   - a folder whose name is no UTF-8;
#   - a folder renamed while the program runs, with a decoy under the old name;
#   - the program started through the dynamic loader, also from a folder
#     whose name holds a line end;
#   - the program started with another argv[0], from a deep folder;
#   - the program in a folder whose path is longer than PATH_MAX (its
#     receipt read: the sample's two boxes);
#   - the program started from a memfd, a file in no folder: the press
#     reports an unreadable receipt and opens none in a folder, above all
#     not /BON.TXT;
#   - no /proc to ask (as root only): the same.
#
# usage: receipt_lookup.sh VELMAROK CLOSE_WINDOW RECEIPT
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../scripts/x11-session.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-session.bash"
if [[ "${1:-}" != --on-display ]]; then
    run_on_own_display 150 "$0" "$@"
fi
shift
velmarok="$(realpath "$1")" close_window="$(realpath "$2")" receipt="$(realpath "$3")"

readonly DECOY=$' 1 Vreemd 7,00 7,00\r\n'

begin_session

# strace -xx writes every string in hex; so is the path expected.
hex_path() {
    printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n' | sed 's/../\\x&/g'
}

# Starts the command ($@) under strace, logging the files it opens to $log.
start_traced() {
    # LeakSanitizer cannot run under ptrace.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -qq -xx -e trace=open,openat -o "$log" "$@" &
    program_pid=$!
}

# Presses the button of the window, closes the boxes and checks that the
# program opened BON.TXT only at $1 and showed $2 boxes; then closes it.
press_and_check() {
    local expected="$1" boxes="$2" window opened
    window="$(find_window "$WINDOW_TITLE" 30)" || fail "$case_name: no window"
    click_at "$window" "${COMMAND1_CENTRE[@]}"
    local shown
    shown="$(close_message_boxes 15 3)"

    "$close_window" "$window"

    timeout 20 tail --pid="$program_pid" -f /dev/null || fail "$case_name: did not end"
    wait "$program_pid" || fail "$case_name: exit status $?"
    program_pid=""
    opened="$(grep -F "$(hex_path /BON.TXT)\"" "$log" | grep -o '"[^"]*"' | sort -u)"
    [[ "$opened" == "\"$(hex_path "$expected")\"" ]] ||
        fail "$case_name: opened ${opened:-nothing}, expected $expected"
    ((shown == boxes)) || fail "$case_name: $shown boxes, expected $boxes"
    echo "ok: $case_name"
}

# Copies the program and the sample receipt into folder $1.
install_program() {
    mkdir -p "$1"
    cp "$velmarok" "$1/Velmarok"
    cp "$receipt" "$1/BON.TXT"
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=nl_NL.UTF-8
log="$work/strace.log"
# A decoy where a lookup through the working directory would find one.
mkdir "$work/cwd"
printf '%s' "$DECOY" >"$work/cwd/BON.TXT"
cd "$work/cwd"

case_name="folder name that is no UTF-8"
folder="$work/"$'bad\xe9\xffname'
install_program "$folder"
start_traced "$folder/Velmarok"
press_and_check "$folder/BON.TXT" 2

case_name="folder renamed while running"
install_program "$work/before"
start_traced "$work/before/Velmarok"
find_window "$WINDOW_TITLE" 30 >/dev/null || fail "$case_name: no window"
mv "$work/before" "$work/after"
mkdir "$work/before"
printf '%s' "$DECOY" >"$work/before/BON.TXT"
press_and_check "$work/after/BON.TXT" 2

case_name="started through the dynamic loader"
loader="$(readelf -l "$velmarok" | sed -n 's/.*program interpreter: \(.*\)]/\1/p')"
install_program "$work/loaded"
start_traced "$loader" "$work/loaded/Velmarok"
press_and_check "$work/loaded/BON.TXT" 2

case_name="started through the dynamic loader from a folder with a line end"
install_program "$work/line"$'\n'"end"
start_traced "$loader" "$work/line"$'\n'"end/Velmarok"
press_and_check "$work/line"$'\n'"end/BON.TXT" 2

case_name="started with another argv[0] from a deep folder"
install_program "$work/renamed"
mkdir -p "$work/cwd/a/b/c/d"
cd "$work/cwd/a/b/c/d"
printf '%s' "$DECOY" >BON.TXT
# shellcheck disable=SC2016  # $1 and $2 belong to the inner shell
start_traced bash -c 'exec -a "$1" "$2"' _ "$(dirname "$loader")/Velmarok" "$work/renamed/Velmarok"
press_and_check "$work/renamed/BON.TXT" 2

case_name="a folder path longer than PATH_MAX"
# No path that long can be given to a command: the folder is made, filled
# and started from one folder at a time.
deep_program() {
    /usr/bin/python3 - "$@" <<'PYTHON'
import os, shutil, sys
action, velmarok, receipt = sys.argv[1:]
folder = os.open(".", os.O_RDONLY)
for _ in range(24):  # 24 names of 200 bytes: about 4.8 KB
    if action == "make":
        os.mkdir("d" * 200, dir_fd=folder)
    inner = os.open("d" * 200, os.O_RDONLY | os.O_DIRECTORY, dir_fd=folder)
    os.close(folder)
    folder = inner
os.fchdir(folder)
if action == "make":
    shutil.copy(velmarok, "Velmarok")
    shutil.copy(receipt, "BON.TXT")
else:
    os.execv("./Velmarok", ["Velmarok"])
PYTHON
}
mkdir "$work/deep" && cd "$work/deep"
deep_program make "$velmarok" "$receipt"
start_traced bash -c "$(declare -f deep_program); deep_program start _ _"
cd "$work/cwd"
window="$(find_window "$WINDOW_TITLE" 30)" || fail "$case_name: no window"
click_at "$window" "${COMMAND1_CENTRE[@]}"
shown="$(close_message_boxes 15 3)"
"$close_window" "$window"
timeout 20 tail --pid="$program_pid" -f /dev/null || fail "$case_name: did not end"
wait "$program_pid" || fail "$case_name: exit status $?"
program_pid=""
((shown == 2)) || fail "$case_name: $shown boxes, expected the sample's 2"
echo "ok: $case_name"

case_name="started from a memfd"
# shellcheck disable=SC2016  # the program's text belongs to python
start_traced /usr/bin/python3 -c '
import os, sys
program = os.memfd_create("Velmarok")
with open(sys.argv[1], "rb") as file:
    os.write(program, file.read())
os.execv(f"/proc/self/fd/{program}", ["Velmarok"])' "$velmarok"
press_and_check /proc/self/exe/BON.TXT 1

case_name="no /proc to ask"
# AddressSanitizer cannot start without /proc.
if ((EUID == 0)) && ! ldd "$velmarok" | grep -q libasan &&
    unshare --mount --propagation private true 2>/dev/null; then
    install_program "$work/noproc"
    # shellcheck disable=SC2016  # $1 belongs to the inner shell
    start_traced unshare --mount --propagation private \
        sh -c 'umount -l /proc && exec "$1"' _ "$work/noproc/Velmarok"
    press_and_check /proc/self/exe/BON.TXT 1
else
    echo "skipped: $case_name (needs root, mount namespaces and no sanitizer)"
fi

echo "PASS: BON.TXT read beside the executable in every case"
