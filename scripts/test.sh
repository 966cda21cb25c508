#!/usr/bin/env bash
# Installs what is missing, then builds and runs the tests in three builds:
# the optimised one, one under AddressSanitizer and UndefinedBehaviorSanitizer,
# and Velmarok.exe cross-built for Windows, whose tests run under Wine.
# Last, the fuzzing harnesses run for VELMAROK_FUZZ_SECONDS each (60 unless set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-dependencies.sh
jobs="$(nproc)"

for preset in default asan windows; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

echo "== fuzzing"
scripts/fuzz.sh
