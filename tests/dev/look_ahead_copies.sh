#!/usr/bin/env bash
# The copies of the game that autoplay forks to look ahead: one that crashes is a fault of its level, and one that
# hangs goes with its level when that is killed, so that autoplay ends and leaves no process behind.
# The argument is the folder of the programs.
set -uo pipefail
dev=$1/zantovi-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Looking ahead from the first shot of a hard level, whose copies take a while to play it out.
start() {
    "$dev" autoplay --levels 254 --seeds 1 --jobs 1 --look-ahead >"$work/out" 2>"$work/log" &
    autoplay=$!
    level="" copy=""
    for _ in $(seq 600); do
        # Several at once: a sanitizer's lone helper at the end of the first seed is no copy.
        for level in $(pgrep -P "$autoplay"); do
            copies=$(pgrep -P "$level")
            [ "$(wc -w <<<"$copies")" -ge 3 ] && copy=$(head -1 <<<"$copies") && return 0
        done
        sleep 0.1
    done
    echo "no copy was forked"
    exit 1
}

# Waits for autoplay for up to a minute, and fails unless it failed too.
finish() {
    for _ in $(seq 600); do
        kill -0 "$autoplay" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$autoplay" 2>/dev/null; then
        echo "autoplay does not end"
        kill -KILL "$autoplay" "$copy" 2>/dev/null
        exit 1
    fi
    wait "$autoplay" && { cat "$work/out"; echo "autoplay ends well after a fault"; exit 1; }
    grep -q "zantovi-dev: level 254 with faults" "$work/log" || { cat "$work/log"; echo "the failure names no level"; exit 1; }
}

left() {
    for pid in "$level" "$copy"; do
        [ -d "/proc/$pid" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat")" != Z ] && echo "$pid"
    done
    pgrep -P "$autoplay" 2>/dev/null
}

start
kill -SEGV "$copy"
finish
grep -q "looking ahead, met a fault" "$work/log" || { cat "$work/out" "$work/log"; echo "a crashed copy is no fault"; exit 1; }
grep -q "won 0 of 1 levels, 1 faults" "$work/out" || { cat "$work/out"; echo "the summary misses the fault"; exit 1; }

start
kill -STOP "$copy"
# As the alarm of a level that waits for ever does.
sleep 1
kill -ALRM "$level"
finish
grep -q "level 254: fault with seed 1: a hang" "$work/out" || { cat "$work/out"; echo "the hang is not reported"; exit 1; }
stray=$(left)
[ -z "$stray" ] || { ps -o pid,ppid,stat,cmd -p "$stray"; echo "a process is left behind"; exit 1; }
exit 0
