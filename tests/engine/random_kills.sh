#!/bin/bash
# The game is killed with no warning at random moments while it wins levels, so now and then in the middle of a save.
# Every new process must start, and keep every level that an earlier start had found stored. Each game has a seed of its
# own, so that a level that the bot loses is not lost again and again, with nothing more to store.
# Usage: random_kills.sh ZANTOVI_DEV [KILLS] [SEED]
set -euo pipefail
dev=$1
kills=${2:-20}
RANDOM=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stored=0
# Kills that came after the game had stored more levels.
grown=0

# Prints the greatest level won, as a new process finds it on starting.
greatest_level() {
    printf '%s\n' 'until rest' state | "$dev" run --offline --data-dir "$work/data" - 2>"$work/log" |
        sed -n 's/.*"greatest_level": \([0-9]*\).*/\1/p'
}

# A script that wins four levels from the one after FIRST, as far as the bot can.
four_levels() {
    for level in $(seq $(($1 + 1)) $(($1 + 4))); do printf 'level %d\nautoplay\n' "$level"; done
}

# The processor time that a process has used, in hundredths of a second; nothing once it has ended.
processor_time() {
    local stat
    read -r -a stat 2>/dev/null <"/proc/$1/stat" && [ "${stat[2]}" != Z ] && echo $((stat[13] + stat[14]))
}

# The kills fall within half as much again of the game's processor time as it takes to start and win its first four
# levels, for the later levels take longer. They are timed by what the game has done, not by the clock, so that a busy
# machine, which gives the game less time each second, does not move them towards the start. The sanitizers stretch it
# several times.
TIMEFORMAT='%3U %3S'
read -r user system < <({ time "$dev" run --offline --data-dir "$work/timed" - <<<"$(four_levels 0)" >/dev/null 2>&1; } 2>&1)
window=$(((10#${user/./} + 10#${system/./}) * 3 / 2 / 10 + 1))

for kill in $(seq "$kills"); do
    "$dev" run --offline --seed "$RANDOM" --data-dir "$work/data" - <<<"$(four_levels "$stored")" >/dev/null 2>&1 &
    game=$!
    moment=$((RANDOM % window))
    while used=$(processor_time "$game") && [ "$used" -lt "$moment" ]; do sleep 0.01; done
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
    if [ "$found" -gt "$stored" ]; then grown=$((grown + 1)); fi
    stored=$found
done
if [ "$grown" -eq 0 ]; then
    echo "in $kills kills the game never stored a level"
    exit 1
fi
echo "$kills kills within $((window * 10)) ms of the game's processor time from a start, $grown of them after more" \
    "levels had been stored, and levels 1 to $stored are kept"
