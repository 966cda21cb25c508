#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format 19, the version the
# tree is formatted with, makes of it. Other versions break lines differently
# (14 writes "struct stat status {};" where 19 writes "status{};").
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format-19 --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"
