#!/usr/bin/env bash
# Installs the Debian packages of the named sets in scripts/dependencies/
# that are not installed yet:
#   run      build and run Velmarok on Linux (scripts/run.sh)
#   windows  cross-build Velmarok.exe and its zip
#   test     what the test command adds to both (scripts/test.sh)
#   screenshot  what scripts/screenshot.sh adds to run (the test set has it too)
# Without a name, the first three.
set -euo pipefail

lists="$(dirname "${BASH_SOURCE[0]}")/dependencies"
sets=("$@")
((${#sets[@]} > 0)) || sets=(run windows test)

missing=()
for set in "${sets[@]}"; do
    if [[ ! -f "$lists/$set.txt" ]]; then
        echo "install-dependencies.sh: no set '$set' (run, windows, test, screenshot)" >&2
        exit 2
    fi
    while read -r package; do
        [[ -z "$package" || "$package" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done <"$lists/$set.txt"
done

((${#missing[@]} == 0)) && exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
echo "Installing dependencies (${sets[*]}): ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
