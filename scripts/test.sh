#!/usr/bin/env bash
# Installs what is missing, then builds and runs the tests in three builds:
# the optimised one, one under AddressSanitizer and UndefinedBehaviorSanitizer,
# and Velmarok.exe cross-built for Windows, whose tests run under Wine.
# The format check runs first; clang-tidy runs after the optimised and the
# Windows builds, whose compile commands it reads. Last, the fuzzing harnesses
# run for VELMAROK_FUZZ_SECONDS each (60 unless set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-dependencies.sh run windows test
jobs="$(nproc)"

echo "== format"
scripts/check-format.sh

for preset in default asan windows; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
    if [[ $preset == default || $preset == windows ]]; then
        echo "== tidy ($preset)"
        scripts/check-tidy.sh "build/$preset"
    fi
done

echo "== fuzzing"
scripts/fuzz.sh
