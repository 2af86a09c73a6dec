#!/usr/bin/env bash
# A level that the bot loses on its first seed, seeing nothing ahead, fails autoplay by name; with a second seed it
# is won by looking ahead. Both need a level that the bot loses when it plays as a player would.
# The arguments are the folder of the programs and the level.
set -uo pipefail
dev=$1/zantovi-dev
level=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$dev" autoplay --levels "$level" --seeds 1 --jobs 1 >"$work/out" 2>"$work/log"
status=$?
if grep -q "level $level: won with seed 1 " "$work/out"; then
    cat "$work/out"
    echo "the bot now wins level $level without looking ahead, so this test shows nothing: give it a level that the"
    echo "proof's output shows won with seed 2 or later"
    exit 1
fi
if [ "$status" -ne 1 ] || ! grep -qx "level $level: lost" "$work/out" ||
    [ "$(tail -1 "$work/log")" != "zantovi-dev: level $level not won in 1 seed" ]; then
    cat "$work/out" "$work/log"
    echo "a lost level does not fail autoplay by name (status $status)"
    exit 1
fi

"$dev" autoplay --levels "$level" --seeds 2 --jobs 1 >"$work/out" 2>"$work/log"
status=$?
if [ "$status" -ne 0 ] || ! grep -q "level $level: won with seed 2 " "$work/out" ||
    ! grep -qx "won 1 of 1 levels, 0 faults" "$work/out"; then
    cat "$work/out"
    tail -5 "$work/log"
    echo "looking ahead does not win level $level on its second seed (status $status)"
    exit 1
fi
exit 0
