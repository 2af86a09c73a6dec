#!/bin/bash
# The game is killed with no warning at random moments while it wins levels, so now and then in the middle of a save.
# Every new process must start, and keep every level that an earlier start had found stored.
# Usage: random_kills.sh ZANTOVI_DEV [KILLS] [SEED]
set -euo pipefail
dev=$1
kills=${2:-20}
RANDOM=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stored=0

# Prints the greatest level won, as a new process finds it on starting.
greatest_level() {
    printf '%s\n' 'until rest' state | "$dev" run --offline --data-dir "$work/data" - 2>"$work/log" |
        sed -n 's/.*"greatest_level": \([0-9]*\).*/\1/p'
}

for kill in $(seq "$kills"); do
    script=
    for level in $(seq $((stored + 1)) $((stored + 4))); do script+="level $level"$'\n'autoplay$'\n'; done
    "$dev" run --offline --data-dir "$work/data" - <<<"$script" >/dev/null 2>&1 &
    game=$!
    # A few levels take about half a second.
    sleep "0.$(printf '%03d' $((RANDOM % 700)))"
    kill -KILL "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true

    if ! found=$(greatest_level) || [ -z "$found" ]; then
        echo "the game did not start again after kill $kill"
        cat "$work/log"
        exit 1
    fi
    if [ "$found" -lt "$stored" ]; then
        echo "kill $kill lost levels: $stored had been stored, and $found are left"
        exit 1
    fi
    stored=$found
done
echo "$kills kills, and levels 1 to $stored are kept"
