#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in the
# optimised build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# The format check runs first; clang-tidy runs after the optimised build,
# whose compile commands it reads. Last, the fuzzing harnesses run for
# VELMAROK_FUZZ_SECONDS each (60 unless set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-dependencies.sh
jobs="$(nproc)"

echo "== format"
scripts/check-format.sh

for preset in default asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
    if [[ $preset == default ]]; then
        echo "== tidy"
        scripts/check-tidy.sh build/default
    fi
done

echo "== fuzzing"
scripts/fuzz.sh
