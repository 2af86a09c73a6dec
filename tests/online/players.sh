#!/bin/bash
# Two players take turns on one installation with --player: each plays on an account of its own, and a name that has
# not logged in here yet plays as the guest, with Connect offered.
# Usage: players.sh FOLDER_OF_THE_PROGRAMS
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# play PLAYER FIRST_LINE: launches the game, goes to the map and plays the script on standard input.
play() {
    { printf '%s\n' "$2" 'until scene loading' 'until rest' 'tap 360 640' 'until scene map' 'wait 1' 'until rest'; cat; } |
        "$bin/zantovi-dev" run --data-dir "$work/data" --player "$1" - >/dev/null
}
log_in='key menu
until rest
tap connectToFacebookButton
until logged_in 1
wait 2
until rest'

play Ann 'progress 4' <<END
$log_in
expect coins 60
server takes 15
END

# Not on Ann's account: the guest's coins, and Connect makes Bob's.
play Bob '' <<END
expect logged_in 0
expect coins 30
$log_in
expect coins 60
END

# Each is back on an account of its own, as logged in as before.
play Ann '' <<END
expect logged_in 1
until coins 45
END
play Bob '' <<END
expect logged_in 1
expect coins 60
END
