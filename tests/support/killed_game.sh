# Sourced by the scripts that kill the game in mid-play. They set `dev` (the path of zantovi-dev) and `work` (a folder
# of their own) first.

# A script that begins with FIRST_LINE, taps past the loading screen, goes on with standard input and ends with a state.
killed_script() {
    printf '%s\n' "${1-}" 'until scene loading' 'until rest' 'tap 360 640' 'wait 1' 'until rest' "$(cat)" state
}

# play FOLDER [FIRST_LINE]: launches the game on the data folder $work/FOLDER, taps past the loading screen, plays the
# script on standard input, and kills the game at its end, with no chance to save. What each `state` line printed is
# kept, a line each, in $work/FOLDER.states.
play() {
    local script pid states
    script=$(killed_script "${2-}")
    states=$(grep -cx state <<<"$script")
    coproc game { exec "$dev" run --offline --data-dir "$work/$1" -; }
    pid=$game_PID
    echo "$script" >&"${game[1]}"
    # A state is printed only if every line before it held. The game is killed as soon as the last one is in.
    grep -m "$states" '^{"scene"' <&"${game[0]}" >"$work/$1.states" || true
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    if [ "$(wc -l <"$work/$1.states")" != "$states" ]; then
        echo "the script in $1 failed before its state number $(($(wc -l <"$work/$1.states") + 1))"
        exit 1
    fi
}

# play_out FOLDER [FIRST_LINE]: the same, but the script ends and the game with it, as it ends by itself.
play_out() {
    killed_script "${2-}" | "$dev" run --offline --data-dir "$work/$1" - >"$work/$1.states" 2>"$work/$1.log" || {
        echo "the script in $1 failed"
        cat "$work/$1.log"
        exit 1
    }
}

# seen FOLDER N KEY: the number under KEY in the Nth state that `play` kept.
seen() {
    sed -n "$2s/.*\"$3\": \\([0-9-]*\\).*/\\1/p" "$work/$1.states"
}

# stored_win FOLDER LEVEL: the score and the stars that the data folder's file holds for the level, then those of the
# result that the map has yet to show (-1 where there is none), as a new start would find them. A player who is not
# logged in and has never reset keeps them under these keys; numbers are little-endian.
stored_win() {
    local file=$work/$1/store.dat index=$(($2 - 1)) key offset result
    for key in score_level_$index stars_level_$index; do
        offset=$(LC_ALL=C grep -boa "${key}i" "$file" | head -1 | cut -d: -f1)
        if [ -z "$offset" ]; then echo -n '-1 '; else echo -n "$(od -An -td4 -j $((offset + ${#key} + 1)) -N4 "$file") "; fi
    done
    result=$(LC_ALL=C grep -ao 'unshown_resultt.\{4\}{[^}]*}' "$file" | tr -d '\0' || true)
    for key in score stars; do
        key=$(LC_ALL=C grep -ao "\"$key\":[0-9]*" <<<"$result" | cut -d: -f2)
        echo -n "${key:--1} "
    done
    echo
}
