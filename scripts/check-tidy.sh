#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file in
# src/ that the given build compiles; any finding fails. Given the Windows
# build (build/windows), it reads the mingw-w64 compile commands as clang
# for the same target, so the Win32 window and the Windows file code are
# checked too.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="${1:-build/default}"
mapfile -t sources < <(git ls-files 'src/*.cpp' | while read -r file; do
    grep -q "\"file\": \"$PWD/$file\"" "$build/compile_commands.json" && echo "$file"
done)
extra=()
if grep -q 'x86_64-w64-mingw32-g++' "$build/compile_commands.json"; then
    # mingw's libstdc++ 12 calls std::get_temporary_buffer inside
    # std::stable_sort, deprecated since C++17, and clang reports it there.
    # The code's own deprecated calls still fail the GCC build, -Werror.
    extra=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-Wno-deprecated-declarations)
fi
# clang-tidy counts the warnings it suppressed in system headers on stderr;
# only findings are worth a line.
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 1 clang-tidy-19 -p "$build" --quiet "${extra[@]}" \
    2> >(grep -v ' warnings\? generated\.$' >&2)
echo "tidy ($build): ${#sources[@]} files clean"
