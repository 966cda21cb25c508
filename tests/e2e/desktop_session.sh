#!/usr/bin/env bash
# Runs desktop_session.py on a display of its own, under the openbox window
# manager and a private D-Bus session, where the accessibility bus starts on
# demand.
#
# usage: desktop_session.sh VELMAROK
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=../../scripts/x11-session.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x11-session.bash"
if [[ "${1:-}" != --on-display ]]; then
    run_on_own_display 150 "$0" "$@"
fi
shift
(($# == 1)) || {
    echo "usage: $0 VELMAROK" >&2
    exit 2
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/runtime"
# Nothing of the user's desktop takes part: its settings, its buses.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
exec dbus-run-session -- /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/desktop_session.py" \
    "$(realpath "$1")"
