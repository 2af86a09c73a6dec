# Sourced by the scripts that kill the game in mid-play. They set `dev` (the path of zantovi-dev) and `work` (a folder
# of their own) first.

# play FOLDER [FIRST_LINE]: launches the game on the data folder $work/FOLDER, taps past the loading screen, plays the
# script on standard input, and kills the game at its end, with no chance to save.
play() {
    local script pid
    script=$(printf '%s\n' "${2-}" 'until scene loading' 'until rest' 'tap 360 640' 'wait 1' 'until rest' "$(cat)" state)
    coproc game { exec "$dev" run --offline --data-dir "$work/$1" -; }
    pid=$game_PID
    echo "$script" >&"${game[1]}"
    # The state is printed only if every line before it held.
    grep -q '^{"scene"' <&"${game[0]}"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
}
