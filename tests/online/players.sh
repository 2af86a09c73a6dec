#!/bin/bash
# Two players take turns on one installation with --player: each plays on an account of its own, and a name that has
# not logged in here yet plays as the guest, with Connect offered.
# Usage: players.sh FOLDER_OF_THE_PROGRAMS
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/map_script.sh"

# play PLAYER FIRST_LINE: launches the game, goes to the map and plays the script on standard input.
play() {
    to_map "$2" | "$bin/zantovi-dev" run --data-dir "$work/data" --player "$1" - >/dev/null
}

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
