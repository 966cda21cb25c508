#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in the
# optimised build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Last, the fuzzing harnesses run for VELMAROK_FUZZ_SECONDS each (60 unless set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-dependencies.sh
jobs="$(nproc)"

for preset in default asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

echo "== fuzzing"
scripts/fuzz.sh
