#!/bin/bash
# Three installations of the real game share one zantovi-services: Ann's two devices, and Bob's.
# Usage: two_devices.sh FOLDER_OF_THE_PROGRAMS
set -euo pipefail
bin=$1
work=$(mktemp -d)
coproc services { exec "$bin/zantovi-services" --listen 127.0.0.1:0 --data-dir "$work/services"; }
trap 'kill $services_PID; rm -rf "$work"' EXIT
read -r _ _ url <&"${services[0]}"

source "$(dirname "$0")/../support/map_script.sh"

# play DEVICE PLAYER FIRST_LINE: launches the game, goes to the map and plays the script on standard input.
play() {
    to_map "$3" | "$bin/zantovi-dev" run --data-dir "$work/$1" --player "$2" --server "$url" \
        --key-file "$work/services/cipher.key" -
}

# A first login carries the guest's levels and coins over, with 30 more.
play phone Ann 'progress 4' <<END
expect coins 30
$log_in
expect coins 60
expect greatest_level 4
END

# A second device gets them back, and no second welcome.
play tablet Ann 'progress 1' <<END
$log_in
expect coins 60
expect greatest_level 4
END

# Another player has a progress of their own.
play laptop Bob 'progress 1' <<END
$log_in
expect greatest_level 1
END

# The login has outlasted the restart, and a reset on one device reaches the other.
play tablet Ann '' <<END
expect logged_in 1
key menu
until rest
tap resetDataButton
until rest
tap yes_btn
wait 2
expect greatest_level 0
END
play phone Ann '' <<END
expect greatest_level 0
expect coins 60
END
