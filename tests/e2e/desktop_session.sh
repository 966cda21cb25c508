#!/usr/bin/env bash
# Runs a session script (desktop_session.py, screen_reader.py or
# wayland_session.py) on an X display of its own and a private D-Bus
# session, where the accessibility bus starts on demand; the script starts
# the window manager or compositor it needs.
#
# usage: desktop_session.sh SCRIPT VELMAROK
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../scripts/x11-session.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-session.bash"
if [[ "${1:-}" != --on-display ]]; then
    run_on_own_display 150 "$0" "$@"
fi
shift
(($# == 2)) || {
    echo "usage: $0 SCRIPT VELMAROK" >&2
    exit 2
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/runtime"
# Nothing of the user's desktop takes part: its settings, its buses.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
dbus-run-session -- /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/$1" "$(realpath "$2")"
