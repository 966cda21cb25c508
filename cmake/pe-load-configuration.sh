#!/bin/sh
# Lists the load configuration of a 64-bit Windows executable in its header:
# points data directory 10 (Load Configuration) at the _load_config_used
# that the link put in, with the size that the structure's own Size field
# gives, which is what Windows requires. GNU ld 2.40 links the structure but
# leaves the entry empty; this runs right after the link, on the file the
# link wrote. The checksum, where the link set one, is written again. The
# same input gives the same bytes, and running it twice changes nothing.
#
# Usage: pe-load-configuration.sh <nm of the mingw-w64 binutils> <exe>
set -eu
nm=$1
exe=$2

# number <file> <offset> <length>: the little-endian unsigned number there.
number() {
    value=0
    shift_by=0
    for byte in $(od -An -v -j "$2" -N "$3" -t u1 "$1"); do
        value=$((value + (byte << shift_by)))
        shift_by=$((shift_by + 8))
    done
    echo "$value"
}

# put <file> <offset> <value> <length>: writes value there, little-endian.
put() {
    escapes=
    value=$3
    count=$4
    while [ "$count" -gt 0 ]; do
        escapes="$escapes\\$(printf '%03o' $((value & 255)))"
        value=$((value >> 8))
        count=$((count - 1))
    done
    # shellcheck disable=SC2059 # the escapes are the format
    printf "$escapes" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

fail() {
    echo "pe-load-configuration.sh: $exe: $1" >&2
    exit 1
}

pe=$(number "$exe" 60 4)
[ "$(number "$exe" "$pe" 4)" -eq $((0x4550)) ] || fail "no PE header"
optional=$((pe + 24))
[ "$(number "$exe" "$optional" 2)" -eq $((0x20b)) ] || fail "not a PE32+ image"
image_base=$(number "$exe" $((optional + 24)) 8)
checksum_at=$((optional + 64))
[ "$(number "$exe" $((optional + 108)) 4)" -gt 10 ] || fail "no room for data directory 10"
entry=$((optional + 112 + 10 * 8))

address=$("$nm" "$exe" | awk '$NF == "_load_config_used" { print $1 }')
[ -n "$address" ] && [ "$(echo "$address" | wc -l)" -eq 1 ] ||
    fail "no single _load_config_used in its symbols (linked with -s?)"
rva=$((0x$address - image_base))

# The structure's place in the file, through the section that holds it.
sections=$(number "$exe" $((pe + 6)) 2)
table=$((optional + $(number "$exe" $((pe + 20)) 2)))
offset=
index=0
while [ "$index" -lt "$sections" ]; do
    header=$((table + 40 * index))
    start=$(number "$exe" $((header + 12)) 4)
    raw_size=$(number "$exe" $((header + 16)) 4)
    if [ "$rva" -ge "$start" ] && [ "$rva" -lt $((start + raw_size)) ]; then
        offset=$(($(number "$exe" $((header + 20)) 4) + rva - start))
        end=$((start + raw_size))
    fi
    index=$((index + 1))
done
[ -n "$offset" ] || fail "_load_config_used lies in no section's data"
size=$(number "$exe" "$offset" 4)
[ $((rva + size)) -le "$end" ] || fail "_load_config_used is larger than its section"

work="$exe.load-configuration"
cp "$exe" "$work"
put "$work" "$entry" "$rva" 4
put "$work" $((entry + 4)) "$size" 4
if [ "$(number "$work" "$checksum_at" 4)" -ne 0 ]; then
    # The image's checksum: its 16-bit words summed with the carries folded
    # back in, the checksum field counted as 0 and a last odd byte as a word
    # of its own, plus the file's length.
    put "$work" "$checksum_at" 0 4
    checksum=$(od -An -v -t u1 "$work" | awk '
        { for (i = 1; i <= NF; i += 2) {
              sum += $i + 256 * $(i + 1)
              sum = sum % 65536 + int(sum / 65536)
          } }
        END { printf "%d", sum % 65536 + int(sum / 65536) }')
    put "$work" "$checksum_at" $((checksum + $(wc -c <"$work"))) 4
fi
mv "$work" "$exe"
