#!/usr/bin/env bash
# The bot plays each level of a range once, seeing nothing ahead, and only a fault fails: a level that it loses so is
# won looking ahead in the proof. Autoplay's status still counts, so that a crash or a sanitizer's report of its own,
# even after its summary, fails the test.
# The arguments are the folder of the programs and the range of levels.
set -uo pipefail
dev=$1/zantovi-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$dev" autoplay --levels "$2" --seeds 1 --jobs 2 >"$work/out" 2>"$work/log"
status=$?
cat "$work/out" "$work/log"
[ "$status" -eq 0 ] && exit 0
# Lost levels alone: the last line names them and nothing else.
[ "$status" -eq 1 ] && tail -1 "$work/log" | grep -Eqx 'zantovi-dev: levels? [0-9, ]+ not won in 1 seed' && exit 0
echo "autoplay failed with status $status, and not only for levels lost on their first seed"
exit 1
