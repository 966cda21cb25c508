#!/usr/bin/env bash
# The repository's commit-msg hook, turned on as a developer turns it on
# (core.hooksPath), in a scratch repository: a subject of 72 characters is
# committed, one of 73 refused; characters are counted, not bytes.
#
# usage: commit_msg.sh HOOKS_FOLDER
set -euo pipefail
hooks="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
git init -q "$work"
commit() {
    git -C "$work" -c core.hooksPath="$hooks" -c user.name=Test -c user.email=test@example.invalid \
        commit -q --allow-empty -m "$1" -m "A body line of any length is fine, however long it grows."
}
repeat() { printf "%${2}s" "" | sed "s/ /$1/g"; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
commit "$(repeat x 72)" || fail "a subject of 72 characters was refused"
commit "$(repeat é 72)" || fail "a subject of 72 two-byte characters was refused"
if commit "$(repeat x 73)" 2>"$work/refusal"; then
    fail "a subject of 73 characters was committed"
fi
grep -q "73 characters, at most 72" "$work/refusal" || fail "no reason given: $(cat "$work/refusal")"
[[ "$(git -C "$work" rev-list --count HEAD)" == 2 ]] || fail "expected two commits"
echo "ok: 72 characters committed, 73 refused"
