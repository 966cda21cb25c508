#!/usr/bin/env bash
# Checks that building and running Velmarok needs nothing beyond the run set
# of Debian packages: every file that a build of the program alone used or
# that the program loads must come from a package of that set or one it
# depends on. So scripts/run.sh, which installs only the run set, works on a
# machine that has nothing else.
#
# Usage: check-run-dependencies.sh <run.txt> <build folder of the program alone>
# The files looked at: the headers in the compilers' dependency files, the
# libraries on the link lines, the CMake packages found, the compiler, CMake,
# make and Qt's code generators, and the libraries that the running program
# maps: its own, the plugins Qt loads and their libraries.
set -euo pipefail

list="$1"
build="$2"
program="$(<"$build/Velmarok.path")"
scripts="$(cd "$(dirname "$0")/../scripts" && pwd)"
mapped="$(mktemp)"
trap 'rm -f "$mapped"' EXIT

used_files() {
    # Headers: the compilers' dependency files name every file a compile read.
    find "$build" -name '*.o.d' -exec cat {} + | tr ' \\' '\n\n' | grep '^/' || true
    # Libraries given to the linker by path.
    find "$build" -name link.txt -exec cat {} + | tr ' ' '\n' | grep -E '^/.*\.(so|a)(\.[0-9.]+)?$' || true
    # The folders of the CMake packages that were found.
    sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=\(\/.*\)/\1/p' "$build/CMakeCache.txt" |
        while read -r dir; do ls -d "$dir"/*.cmake 2>/dev/null || true; done
    # The tools.
    sed -n 's/^CMAKE_\(CXX_COMPILER\|MAKE_PROGRAM\|COMMAND\):[A-Z]*=\(\/.*\)/\2/p' "$build/CMakeCache.txt"
    command -v cmake
    find "$build" -name AutogenInfo.json -exec sed -n 's/.*"\(MOC\|RCC\|UIC\)_EXECUTABLE" : "\(\/[^"]*\)".*/\2/p' {} +
    # What the program maps while its window shows.
    cat "$mapped"
}

# The libraries that the program maps while its window shows (its own, the
# Qt plugins it loads and the libraries those load as they run, such as
# libXcursor), read from /proc while it runs on a virtual X display of its
# own under a Dutch locale. Its fonts are left out: fontconfig picks them
# from whatever the machine has installed.
mapped_at_run_time() {
    local runtime maps
    runtime="$(mktemp -d)"
    # shellcheck disable=SC2016  # $1 and $2 belong to the inner shell
    maps="$(XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb LC_ALL=nl_NL.UTF-8 \
        timeout 60 xvfb-run -a bash -c '
            source "$2"
            "$1" &
            pid=$!
            if find_window "$WINDOW_TITLE" 20 >/dev/null; then
                sleep 0.5
                cat "/proc/$pid/maps"
            fi
            kill "$pid"' _ "$program" "$scripts/x11-session.bash")" || true
    rm -rf "$runtime"
    awk '$6 ~ /^\// {print $6}' <<<"$maps" | grep -E '\.so(\.[0-9]+)*$' | sort -u >"$mapped"
    grep -q '/platforms/libqxcb\.so$' "$mapped" || { echo "$program showed no window on X11" >&2; exit 1; }
}

mapped_at_run_time
mapfile -t files < <(used_files | grep -v -e "^$build/" -e "^$(cd "$(dirname "$0")/.." && pwd)/" |
    while read -r file; do realpath -m "$file"; done | sort -u)
((${#files[@]} > 100)) || { echo "only ${#files[@]} files found in $build; was it built?" >&2; exit 1; }

# The owning package of each file. With the merged /usr, dpkg may know a file
# under /lib or /bin while the build names it under /usr, or the other way.
owners="$(
    for file in "${files[@]}"; do
        echo "$file"
        [[ $file == /usr/* ]] && echo "${file#/usr}"
        [[ $file != /usr/* ]] && echo "/usr$file"
    done | xargs dpkg-query -S 2>/dev/null | grep -v '^diversion' || true)"
unowned=()
for file in "${files[@]}"; do
    grep -q -e ": $file\$" -e ": ${file#/usr}\$" -e ": /usr$file\$" <<<"$owners" || unowned+=("$file")
done
if ((${#unowned[@]} > 0)); then
    printf 'not from any Debian package:\n' >&2
    printf '  %s\n' "${unowned[@]}" >&2
    exit 1
fi
mapfile -t used < <(sed 's/: \/.*//' <<<"$owners" | tr ',' '\n' | sed 's/^ *//; s/:.*//' | sort -u)

# The run set and everything it depends on, through any installed
# alternative and any installed package that provides a virtual one.
mapfile -t closure < <(
    dpkg-query -W -f='${Package}\t${db:Status-Status}\t${Provides}\t${Pre-Depends}, ${Depends}\n' |
        awk -F '\t' -v roots="$(grep -v -e '^#' -e '^$' "$list" | tr '\n' ' ')" '
        $2 == "installed" {
            installed[$1] = 1
            depends[$1] = depends[$1] ", " $4
            n = split($3, provided, /, */)
            for (i = 1; i <= n; i++) {
                sub(/ .*/, "", provided[i])
                if (provided[i] != "") providers[provided[i]] = providers[provided[i]] " " $1
            }
        }
        END {
            tail = split(roots, queue, " ")
            for (i = 1; i <= tail; i++) seen[queue[i]] = 1
            for (head = 1; head <= tail; head++) {
                n = split(depends[queue[head]], wanted, /[,|]/)
                for (i = 1; i <= n; i++) {
                    name = wanted[i]
                    sub(/^ +/, "", name); sub(/[ :].*/, "", name)
                    if (name == "") continue
                    m = split(name providers[name], candidates, " ")
                    for (j = 1; j <= m; j++) {
                        if (candidates[j] in installed && !(candidates[j] in seen)) {
                            seen[candidates[j]] = 1
                            queue[++tail] = candidates[j]
                        }
                    }
                }
            }
            for (name in seen) print name
        }' | sort -u)

mapfile -t outside < <(comm -23 <(printf '%s\n' "${used[@]}") <(printf '%s\n' "${closure[@]}"))
if ((${#outside[@]} > 0)); then
    echo "used, but neither in $list nor needed by a package in it:" >&2
    for package in "${outside[@]}"; do
        echo "  $package: $(grep -m 1 ": .*" <<<"$(grep -E "(^|, )$package(:[a-z0-9]+)?(,|:)" <<<"$owners")" | sed 's/.*: //')" >&2
    done
    exit 1
fi
echo "run set: ${#files[@]} files (the running program mapped $(wc -l <"$mapped")) from ${#used[@]} packages, all within the ${#closure[@]} packages of $list and what they depend on"
