#!/bin/bash
# What the player bought and chose is still there after the game was killed, with no chance to save.
# Usage: restarts.sh ZANTOVI_DEV
set -euo pipefail
dev=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/killed_game.sh"

# Three cotton-candy bombs for 10 coins, and the music off.
play device 'progress 68' <<END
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
play device <<END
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
