#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file in
# src/ that the given build compiles; any finding fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${1:-build/default}"
mapfile -t sources < <(git ls-files 'src/*.cpp' | while read -r file; do
    grep -q "\"file\": \"$PWD/$file\"" "$build/compile_commands.json" && echo "$file"
done)
# clang-tidy counts the warnings it suppressed in system headers on stderr;
# only findings are worth a line.
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy-19 -p "$build" --quiet \
    2> >(grep -v ' warnings\? generated\.$' >&2)
echo "tidy: ${#sources[@]} files clean"
