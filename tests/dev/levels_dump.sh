#!/usr/bin/env bash
# `zantovi-dev levels` prints every level once, in order, and undoes the colour shuffle: two seeds print one dump.
# The argument is the folder of the programs.
set -uo pipefail
dev=$1/zantovi-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for seed in 1 2; do
    "$dev" levels --seed "$seed" >"$work/$seed" 2>"$work/log" || { cat "$work/log"; echo "the dump failed"; exit 1; }
done
[ "$(wc -l <"$work/1")" -eq 406 ] || { echo "not one line for each level"; exit 1; }
for level in 1 92 93 205 311 312 406; do
    [ "$(sed -n "${level}p" "$work/1" | cut -d, -f1)" = "{\"level\":$level" ] || { echo "level $level is out of place"; exit 1; }
done
cmp -s "$work/1" "$work/2" || { diff "$work/1" "$work/2" | head -4; echo "the seed shows through the dump"; exit 1; }
