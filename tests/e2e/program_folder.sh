#!/usr/bin/env bash
# Nothing in the program's folder, the folder it is started from or the
# environment becomes part of the program. The portable program (as
# `cmake --install` lays it out) is started from a folder that also holds a
# libQt6Core.so.6, a qt.conf and a qt6.conf that would move Qt's plugins
# away, and the plugin folders Qt would search (platforms/ with a copy of
# Qt's X11 platform, styles/, ...); the working folder holds the same, and
# the environment names that folder as a plugin folder and asks for a
# network platform and a network input plugin. Under strace: the program
# carries no RUNPATH, opens nothing of what was planted, binds no network
# socket, and its window works: fixed size, the sample's two boxes.
#
# usage: program_folder.sh VELMAROK CLOSE_WINDOW RECEIPT CMAKE BUILD_DIR
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../scripts/x11-session.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-session.bash"
if [[ "${1:-}" != --on-display ]]; then
    run_on_own_display 100 "$0" "$@"
fi
shift
velmarok="$(realpath "$1")" close_window="$(realpath "$2")" receipt="$(realpath "$3")"
cmake="$4" build="$(realpath "$5")"

begin_session
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" LC_ALL=nl_NL.UTF-8

case_name="no RUNPATH"
"$cmake" --install "$build" --prefix "$work/portable" >/dev/null
program="$work/portable/Velmarok"
for file in "$velmarok" "$program"; do
    if readelf -d "$file" | grep -E 'RUNPATH|RPATH'; then
        fail "$case_name: $file names folders for its libraries"
    fi
done
echo "ok: $case_name"

qt_core="$(ldd "$velmarok" | awk '$1 == "libQt6Core.so.6" {print $3}')"
qt_plugins="$(dirname "$(ldd "$velmarok" | awk '$1 == "libQt6Gui.so.6" {print $3}')")/qt6/plugins"
[[ -f "$qt_core" && -d "$qt_plugins/platforms" ]] || fail "Qt not found ($qt_core, $qt_plugins)"

# Plants in folder $1 what Qt would load or read there.
plant() {
    cp "$qt_core" "$1/libQt6Core.so.6"
    printf '[Paths]\nPrefix=/nonexistent\nPlugins=/nonexistent\n' >"$1/qt.conf"
    cp "$1/qt.conf" "$1/qt6.conf"
    for kind in platforms platformthemes platforminputcontexts styles iconengines imageformats \
        accessible accessiblebridge generic xcbglintegrations; do
        mkdir "$1/$kind"
    done
    cp "$qt_plugins/platforms/libqxcb.so" "$1/platforms/"
    cp "$qt_plugins/generic/libqtuiotouchplugin.so" "$1/generic/"
}
plant "$work/portable"
cp "$receipt" "$work/portable/BON.TXT"
mkdir "$work/cwd"
plant "$work/cwd"
cd "$work/cwd"

case_name="planted libraries, qt.conf and plugin folders"
log="$work/strace.log"
# LeakSanitizer cannot run under ptrace.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    QT_PLUGIN_PATH="$work/cwd:$work/portable" QT_QPA_PLATFORM_PLUGIN_PATH="$work/cwd/platforms" \
    QT_QPA_PLATFORM="vnc:port=5964;xcb" QT_QPA_GENERIC_PLUGINS=tuiotouch \
    strace -f -qq -s 4096 -e trace=%file,bind,listen -o "$log" "$program" &
program_pid=$!
window="$(find_window "$WINDOW_TITLE" 30)" || fail "$case_name: no window"
geometry="$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"
[[ "$geometry" == 271x340 ]] || fail "$case_name: the window is $geometry"
click_at "$window" "${COMMAND1_CENTRE[@]}"
boxes="$(close_message_boxes 15 3)"
((boxes == 2)) || fail "$case_name: $boxes boxes, expected the sample's 2"
"$close_window" "$window"
timeout 20 tail --pid="$program_pid" -f /dev/null || fail "$case_name: did not end"
wait "$program_pid" || fail "$case_name: exit status $?"
program_pid=""

# Of the two folders, the program names only itself and its receipt.
touched="$(grep -F -e "\"$work/portable/" -e "\"$work/cwd/" "$log" |
    grep -v -F -e "\"$work/portable/Velmarok\"" -e "\"$work/portable/BON.TXT\"" || true)"
[[ -z "$touched" ]] || fail "$case_name: planted files were looked at:"$'\n'"$touched"
# Nothing is loaded from the working folder by a relative name either.
if grep -E '"([^/"][^"]*/)?(libQt6Core\.so\.6|qt6?\.conf|platforms|styles|generic)"' "$log"; then
    fail "$case_name: a planted file was looked for in the working folder"
fi
if grep -E 'bind\(.*AF_INET|listen\(' "$log"; then
    fail "$case_name: the program listens on the network"
fi
echo "ok: $case_name"

echo "PASS: nothing planted beside the program or in the environment takes part"
