#!/usr/bin/env bash
# Installs what is missing, builds Velmarok and starts it. The program reads
# BON.TXT from the folder that holds it; the first time, the sample receipt
# examples/BON.TXT is put there.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-dependencies.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Velmarok -j "$(nproc)"

velmarok="$(<build/default/Velmarok.path)"
receipt="$(dirname "$velmarok")/BON.TXT"
if [[ ! -e "$receipt" ]]; then
    cp examples/BON.TXT "$receipt"
    echo "Put the sample receipt in $receipt"
fi
exec "$velmarok"
