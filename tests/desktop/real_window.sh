#!/usr/bin/env bash
# Plays a little of the game in a real window, with the real mouse and keys. Run it under with_display.sh, on a screen
# that has room for the whole 720 x 1280. The argument is the folder of the programs.
set -euo pipefail
shopt -s extglob
# A desktop has a session bus. Without one the display library's attempt to start a bus leaks, which the leak sanitizer
# would take for the game's fault.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then exec dbus-run-session -- "$0" "$@"; fi
bin=$1
work=$(mktemp -d)
game=
trap 'kill $game 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=none

fail() {
    echo "$1"
    cat "$work/log"
    exit 1
}

# The processor time that the game has used, in hundredths of a second.
processor_time() {
    local stat
    read -r -a stat 2>/dev/null <"/proc/$game/stat" || return 1
    echo $((stat[13] + stat[14]))
}

# Repeats a command until it succeeds. How long that takes on the clock depends on how busy the machine is, so the game
# is given up on only when it has ended, or when it has used a minute of processor time on the command: a busy machine
# gives it less of that each second, but no more of it for the same work. The test's own time limit is the outer one.
eventually() {
    local began
    began=$(processor_time) || fail "the game had ended before: $*"
    until "$@"; do
        if has_ended; then
            "$@" && return
            fail "the game ended before: $*"
        fi
        [ $(($(processor_time || echo "$began") - began)) -le 6000 ] || fail "gave up on: $*"
        sleep 0.5
    done
}

find_window() { window=$(xdotool search --onlyvisible --name '^Zantovi$'); }
has_ended() { ! kill -0 "$game" 2>/dev/null; }
click() { xdotool mousemove --window "$window" "$1" $((1280 - $2)) mousedown 1 sleep 0.1 mouseup 1 2>/dev/null; }

start() {
    "$bin/zantovi" --data-dir "${data:-$work/data}" --offline --verbose "$@" 2>"$work/log" &
    game=$!
    eventually find_window
    xdotool windowfocus --sync "$window"
}

tap_to_play() {
    click 10 640
    grep -q 'destructing LoadingScene' "$work/log"
}

quit_by_popup() {
    xdotool key Escape sleep 1.5
    click "$yes_x" "$yes_y"
    sleep 1
    has_ended
}

# Gives the player some progress, so that the game opens on the map, and finds the exit popup's "yes".
read -r yes_x yes_y < <(printf '%s\n' 'progress 3' 'until rest' 'tap 10 640' 'until scene map' 'until rest' 'key back' \
    'until rest' 'where yes_button' | "$bin/zantovi-dev" run --data-dir "$work/data" --offline - 2>"$work/log")
wait $!

start
"$bin/zantovi" --data-dir "$work/data" 2>"$work/second" && fail "a second copy was let in"
[ "$(wc -l <"$work/second")" = 1 ] || fail "the second copy did not explain itself in one line"
eventually tap_to_play
eventually quit_by_popup
wait "$game" || fail "the game did not end cleanly"
grep -q '^error' "$work/log" && fail "the game logged an error"

# A new player: the title's tap opens level 1, a click on the cotton candy offers it, a click buys it and a drag shoots
# it. What was bought is still there after a restart.
buy_cotton_candy() {
    click 588 280
    sleep 1
    click 360 280
    sleep 1
    grep -q "trackEvent('boosts', 'purchase_1', 'bomb', 3)" "$work/log"
}
shoot_it() {
    xdotool mousemove --window "$window" 360 $((1280 - 400)) mousedown 1 sleep 0.2 \
        mousemove --window "$window" 300 $((1280 - 1080)) sleep 0.2 mouseup 1 sleep 1 2>/dev/null
    grep -q "trackEvent('boosts', 'use_1', 'bomb')" "$work/log"
}
data=$work/fresh start
eventually tap_to_play
eventually buy_cotton_candy
eventually shoot_it
kill -TERM "$game"
wait "$game" || fail "the game did not end cleanly after a purchase"
grep -q '^error' "$work/log" && fail "the game logged an error"
printf '%s\n' 'until rest' 'expect coins 20' | "$bin/zantovi-dev" run --data-dir "$work/fresh" --offline - >/dev/null 2>"$work/log" ||
    fail "the purchase was not kept"

# A win ended while its bonus comes in, by kill -9 and by SIGTERM, which takes the way of the window's close: the next
# start keeps at least what the screen showed half a second before. On level 205 any shot wins: the score is raised to
# the first star's 6,500, and then each magic shot adds 300, one every 0.09 to 0.1 s. The log names an achievement at
# each addition, so it tells what the screen showed in the game's own time, however busy the machine: half a second of
# it holds at most six shots.
source "$(dirname "$0")/../support/killed_game.sh"
additions() { sed -n "/trackScreen('level_205')/,\$p" "$work/log" | grep -c 'games service: submitAchievement' || true; }
open_level() {
    click 195 620
    sleep 1
    click 360 244
    sleep 1
    grep -q "trackScreen('level_205')" "$work/log"
}
shoot_once() {
    xdotool mousemove --window "$window" 360 $((1280 - 400)) mousedown 1 sleep 0.1 \
        mousemove --window "$window" 360 $((1280 - 1000)) sleep 0.1 mouseup 1 sleep 0.5 2>/dev/null
    [ "$(additions)" -gt 0 ]
}
has_added() { [ "$(additions)" -ge "$1" ]; }
for ending in 'KILL 12' 'TERM 30'; do
    read -r signal target <<<"$ending"
    data=$work/bonus_$signal
    printf '%s\n' 'progress 204' 'until rest' | "$bin/zantovi-dev" run --data-dir "$data" --offline - >/dev/null 2>"$work/log"
    start
    eventually tap_to_play
    eventually open_level
    eventually shoot_once
    eventually has_added "$target"
    kill -"$signal" "$game"
    wait "$game" || [ "$signal" = KILL ] || fail "the game did not end cleanly on SIG$signal in the bonus"
    shown=$((6500 + 300 * ($(additions) - 1)))
    read -r score stars result_score result_stars < <(stored_win "bonus_$signal" 205)
    [ "$score" -ge $((shown - 6 * 300)) ] && [ "$result_score" = "$score" ] && [ "$stars" -ge 1 ] &&
        [ "$result_stars" = "$stars" ] ||
        fail "SIG$signal in the bonus, with $shown shown: $score and $stars stars kept, $result_score and $result_stars to show"
    printf '%s\n' 'until scene loading' 'until rest' 'tap 360 640' 'wait 1' 'until rest' \
        'expect popup popup_afterlevel.json' | "$bin/zantovi-dev" run --data-dir "$data" --offline - >/dev/null \
        2>"$work/log" || fail "SIG$signal in the bonus: the next start did not show the result"
done

# By default the terminal shows warnings and errors only, and the sound library's complaints about a sound card that is
# not there go to the log. The audio device named here exists nowhere, so nothing is heard even where there is a card.
SDL_AUDIODRIVER=alsa AUDIODEV=zantovi-none "$bin/zantovi" --data-dir "$work/quiet" 2>"$work/log" &
game=$!
eventually find_window
xdotool windowfocus --sync "$window"
quiet_game_stores() { click 10 640; [ -s "$work/quiet/store.dat" ]; }
eventually quiet_game_stores
kill -TERM "$game"
wait "$game" || fail "the game did not end cleanly"
grep -qv '^warning: ' "$work/log" && fail "the terminal showed more than warnings"

start --fullscreen
xdotool getwindowgeometry "$window" | grep -q "$(xdotool getdisplaygeometry | tr ' ' x)" || fail "the screen is not filled"
kill -TERM "$game"
wait "$game" || fail "the game did not end cleanly on SIGTERM"

env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$bin/zantovi" --data-dir "$work/data" 2>"$work/log" &&
    fail "the game ran with no display"
[[ $(cat "$work/log") == "zantovi: there is no display to open a window on: "+([^$'\n']) ]] ||
    fail "the missing display was not named in one line"
