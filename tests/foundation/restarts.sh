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

# The bomb that was armed when the game was killed is back in the stock: three are fired before the shop opens.
play device <<END
level 69
until rest
tap boost bomb
until rest
expect boost bomb
shoot 0
until rest
tap boost bomb
until rest
expect boost bomb
shoot 10
until rest
tap boost bomb
until rest
expect boost bomb
shoot -10
until rest
tap boost bomb
until popup newBoost_purchase.json
END

# Those that were fired do not come back.
play device <<END
level 69
until rest
tap boost bomb
until popup newBoost_purchase.json
END
