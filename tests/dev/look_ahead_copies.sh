#!/usr/bin/env bash
# The copies of the game that autoplay forks to look ahead: one that crashes is a fault of its level, one that stands
# still (stopped, or deadlocked) is killed as a hang of its level, and so is a level's own process that stands still,
# whose copies go with it; autoplay ends, and leaves no process behind. Nothing here waits on the clock: a busy
# machine only slows it down. The argument is the folder of the programs.
set -uo pipefail
dev=$1/zantovi-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# How long a process may go without processor time before it counts as standing still; the default is a minute.
still=5

# Looking ahead from the first shot of a hard level, whose copies take a while to play it out.
start() {
    "$dev" autoplay --levels 254 --seeds 1 --jobs 1 --look-ahead --still-seconds "$still" >"$work/out" 2>"$work/log" &
    autoplay=$!
    level="" copy=""
    while kill -0 "$autoplay" 2>/dev/null; do
        # Several at once: a sanitizer's lone helper at the end of the first seed is no copy.
        for level in $(pgrep -P "$autoplay"); do
            copies=$(pgrep -P "$level")
            [ "$(wc -w <<<"$copies")" -ge 3 ] && copy=$(head -1 <<<"$copies") && return 0
        done
        sleep 0.1
    done
    cat "$work/out" "$work/log"
    echo "no copy was forked"
    exit 1
}

# Fails unless autoplay failed too, naming the level.
finish() {
    wait "$autoplay" && { cat "$work/out"; echo "autoplay ends well after a fault"; exit 1; }
    grep -q "zantovi-dev: level 254 with faults" "$work/log" || { cat "$work/log"; echo "the failure names no level"; exit 1; }
}

left() {
    for pid in "$level" "$copy"; do
        [ -d "/proc/$pid" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat")" != Z ] && echo "$pid"
    done
    pgrep -P "$autoplay" 2>/dev/null
}

no_stray() {
    stray=$(left)
    [ -z "$stray" ] || { ps -o pid,ppid,stat,cmd -p "$stray"; echo "a process is left behind $1"; exit 1; }
}

start
kill -SEGV "$copy"
finish
grep -q "looking ahead, met a fault" "$work/log" || { cat "$work/out" "$work/log"; echo "a crashed copy is no fault"; exit 1; }
grep -q "won 0 of 1 levels, 1 faults" "$work/out" || { cat "$work/out"; echo "the summary misses the fault"; exit 1; }

start
kill -STOP "$copy"
finish
grep -q "level 254, seed 1: a copy of the game, looking ahead, met a fault: a hang, standing still for $still s" \
    "$work/log" || { cat "$work/out" "$work/log"; echo "a copy that stands still is no hang"; exit 1; }
no_stray "by a copy that stood still"

start
kill -STOP "$level"
finish
grep -q "level 254: fault with seed 1: a hang, standing still for $still s" "$work/out" ||
    { cat "$work/out" "$work/log"; echo "a level that stands still is no hang"; exit 1; }
no_stray "by a level that stood still"
exit 0
