#!/usr/bin/env bash
# A try that goes on for ever is a fault of its level, told by what the try does and never by the clock alone: by its
# processor time, by that of a copy that it looks ahead in, or by the game's own time for a level that does not end.
# Each limit is set here below what a healthy level takes, so that the level stands in for one that never ends; a
# busy machine stretches these runs but cannot make them pass. The argument is the folder of the programs.
set -uo pipefail
dev=$1/zantovi-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fails unless autoplay with these options fails for level LEVEL and prints the line WHAT. Usage: hangs LEVEL WHAT ...
hangs() {
    local level=$1 what=$2
    shift 2
    "$dev" autoplay --levels "$level" --seeds 1 --jobs 1 "$@" >"$work/out" 2>"$work/log"
    local status=$?
    if [ "$status" -ne 1 ] || ! grep -qxF "$what" "$work/out" "$work/log" ||
        [ "$(tail -1 "$work/log")" != "zantovi-dev: level $level with faults" ]; then
        cat "$work/out" "$work/log"
        echo "with $*, autoplay does not fail level $level with: $what (status $status)"
        exit 1
    fi
}

hangs 268 "level 268: fault with seed 1: a hang, past 0.3 s of processor time" --try-seconds 0.3
hangs 254 "error: level 254, seed 1: a copy of the game, looking ahead, met a fault: a hang, past 0.2 s of processor time" \
    --look-ahead --copy-seconds 0.2
hangs 1 "error: level 1, seed 1: a hang: the level does not end in 5 s of the game's time" --level-seconds 5
exit 0
