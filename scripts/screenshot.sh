#!/usr/bin/env bash
# Builds Velmarok and photographs its window for the README: on a virtual
# display, with the sample receipt, after pressing the button and closing the
# message boxes. Writes docs/screenshot.png. Installs only the run set and
# what the picture needs (scripts/dependencies/screenshot.txt), and builds
# the program alone.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source-path=SCRIPTDIR source=x11-session.bash
source scripts/x11-session.bash

if [[ "${1:-}" != --on-display ]]; then
    scripts/install-dependencies.sh run screenshot
    cmake --preset program >/dev/null
    cmake --build --preset program -j "$(nproc)"
    run_on_own_display 60 "$0"
fi

work="$(mktemp -d)"
program_pid=""
finish() {
    if [[ -n "$program_pid" ]]; then
        kill "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

mkdir "$work/runtime"
chmod 700 "$work/runtime"
cp "$(<build/program/Velmarok.path)" "$work/Velmarok"
cp examples/BON.TXT "$work/BON.TXT"
# The sample receipt is Dutch, so the program runs under a Dutch locale.
LC_ALL=nl_NL.UTF-8 LANG=nl_NL.UTF-8 XDG_RUNTIME_DIR="$work/runtime" "$work/Velmarok" &
program_pid=$!

window="$(find_window "$WINDOW_TITLE" 20)"
click_at "$window" "${COMMAND1_CENTRE[@]}"
close_message_boxes 10 3 >/dev/null
sleep 0.5
mkdir -p docs
take_screenshot "$window" docs/screenshot.png
echo "Wrote docs/screenshot.png"
