#!/usr/bin/env bash
# Peak memory (RSS, from GNU time) of evaluate_receipt on receipts made to
# break a reader that keeps a line whole: a file without any CR, one huge
# line before an item line, and a run of 64 MiB lines. The files are sparse
# (their long stretches are holes of zero bytes), so they cost no disk.
#
# usage: peak_memory.sh EVALUATE_RECEIPT DIRECTORY [--check]
# --check uses files of about 300 MB and fails unless every run stays under
# 32 MB and gives the expected result; without it the files are 5 GB, 2 GB
# and 1 GiB and the figures are only printed.
set -euo pipefail

evaluate="$1"
directory="$2"
check="${3:-}"
limit_kb=$((32 * 1024))
if [[ "$check" == --check ]]; then
    no_cr_size=300M line_size=300M long_lines=4
else
    no_cr_size=5G line_size=2G long_lines=16
fi
mkdir -p "$directory"
trap 'rm -f "$directory"/no-cr "$directory"/huge-line "$directory"/long-lines' EXIT

# A file of zero bytes and not one CR.
truncate -s 0 "$directory/no-cr"
truncate -s "$no_cr_size" "$directory/no-cr"

# An item line whose middle token is the huge stretch, then an ordinary one.
printf ' 2 Kabel ' >"$directory/huge-line"
truncate -s "+$line_size" "$directory/huge-line"
printf ' 1,50 3,00\r\n 1 Clip 1,00 1,00\r\n' >>"$directory/huge-line"

: >"$directory/long-lines"
for ((line = 0; line < long_lines; line++)); do
    printf ' 1 Clip ' >>"$directory/long-lines"
    truncate -s +64M "$directory/long-lines"
    printf ' 1,00 1,00\r\n' >>"$directory/long-lines"
done

status=0
printf "%-12s %12s %14s  %s\n" "file" "bytes" "peak RSS KB" "result"
for name in no-cr huge-line long-lines; do
    file="$directory/$name"
    case "$name" in
    no-cr) expected=$'0\t0 messages' ;;
    huge-line) expected=$'4\t0 messages' ;;
    long-lines) expected="$long_lines"$'\t0 messages' ;;
    esac
    result="$( { /usr/bin/time -f %M -o "$directory/$name.kb" "$evaluate" "$file"; } 2>&1)"
    kilobytes="$(<"$directory/$name.kb")"
    rm -f "$directory/$name.kb"
    printf "%-12s %12s %14s  %s\n" "$name" "$(stat -c %s "$file")" "$kilobytes" "${result//$'\t'/ }"
    if [[ "$check" == --check ]] && { ((kilobytes >= limit_kb)) || [[ "$result" != "$expected" ]]; }; then
        echo "  expected '${expected//$'\t'/ }' in under $limit_kb KB" >&2
        status=1
    fi
done
exit "$status"
