#!/usr/bin/env bash
# Installs what building and running needs (the run set of
# scripts/dependencies/), builds Velmarok alone with the preset "program" (no
# tests, no benchmarks) and starts it. The program reads BON.TXT from the
# folder that holds it; the first time, the sample receipt examples/BON.TXT is
# put there.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-dependencies.sh run
cmake --preset program >/dev/null
cmake --build --preset program -j "$(nproc)"

velmarok="$(<build/program/Velmarok.path)"
receipt="$(dirname "$velmarok")/BON.TXT"
if [[ ! -e "$receipt" ]]; then
    cp examples/BON.TXT "$receipt"
    echo "Put the sample receipt in $receipt"
fi
exec "$velmarok"
