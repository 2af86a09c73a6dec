#!/bin/bash
# What the player bought and chose is still there after the game was killed, with no chance to save.
# Usage: restarts.sh ZANTOVI_DEV
set -euo pipefail
dev=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play [FIRST_LINE]: launches the game, plays the script on standard input, and kills the game at its end.
play() {
    local script pid
    script=$(printf '%s\n' "${1-}" 'until scene loading' 'until rest' 'tap 360 640' 'wait 1' 'until rest' "$(cat)" state)
    coproc game { exec "$dev" run --offline --data-dir "$work/device" -; }
    pid=$game_PID
    echo "$script" >&"${game[1]}"
    # The state is printed only if every line before it held.
    grep -q '^{"scene"' <&"${game[0]}"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
}

# Three cotton-candy bombs for 10 coins, and the music off.
play 'progress 68' <<END
level 69
until rest
tap boost bomb
until popup newBoost_purchase.json
until rest
tap purchase_button
until boost bomb
expect coins 20
until rest
tap pause
wait 0.3
tap pause music
expect music none
END

# The bombs are there to be used without buying, the coins are spent, and the game stays silent.
play <<END
expect scene map
expect music none
expect coins 20
level 69
until rest
expect music none
tap boost bomb
wait 0.5
expect popup none
expect boost bomb
END
