#!/usr/bin/env bash
# Checks that the Linux program runs on the systems its archive names: it is
# an x86-64 program, needs no newer version of the C library, the C++
# library or Qt than the oldest of them has, and reads Qt's plugins from
# the folder where those systems keep them (its built-in qt.conf), which is
# where the installed Qt platform plugin lies.
#
# usage: check-systems.sh PROGRAM QT_CONF PLUGIN_FOLDER FLOOR...
#   FLOOR: the newest symbol version of a family that the oldest system has,
#   such as GLIBC_2.36; every version the program needs must have one.
set -euo pipefail
program="$1" qt_conf="$2" plugins="$3"
shift 3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

machine="$(readelf -h "$program" | sed -n 's/^ *Machine: *//p')"
[[ $machine == "Advanced Micro Devices X86-64" ]] || fail "$program is built for $machine"

built_in="$(sed -n 's/^Prefix=//p' "$qt_conf")/$(sed -n 's/^Plugins=//p' "$qt_conf")"
[[ $built_in == "$plugins" ]] || fail "the program reads Qt's plugins in $built_in, not $plugins"
owner="$(dpkg-query -S "$plugins/platforms/libqxcb.so")" || fail "no package puts Qt's X11 platform in $plugins"

# The versions the program asks of each library, as "GLIBC_2.34".
mapfile -t needed < <(objdump -p "$program" | awk '/^Version References/ {on = 1; next}
    on && /^ *0x/ {print $NF} on && /^$/ {on = 0}' | sort -u)
((${#needed[@]} > 0)) || fail "no version references read from $program"
for version in "${needed[@]}"; do
    family="${version%_*}"
    floor="$(printf '%s\n' "$@" | grep -m 1 "^${family}_")" || fail "$program needs $version: no floor for $family"
    newest="$(printf '%s\n%s\n' "${version#"${family}"_}" "${floor#"${family}"_}" | sort -V | tail -n 1)"
    [[ $newest == "${floor#"${family}"_}" ]] || fail "$program needs $version, newer than $floor"
done
echo "x86-64; needs at most $*; Qt's plugins from $plugins ($owner)"
