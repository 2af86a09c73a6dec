#!/bin/bash
# The game is killed at awkward moments, with no chance to save, and each new process must go on from there.
# Usage: restarts.sh ZANTOVI_DEV
set -euo pipefail
dev=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/killed_game.sh"

# Killed on a result in full view, before the walk: the win is kept, and the coins of that walk are found on the next
# start.
play beginner 'progress 1' <<END
level 2
autoplay
until popup popup_afterlevel.json
until rest
END
play beginner <<END
expect level 3
expect popup boosts.json
expect coins 35
END
play beginner <<END
expect popup none
expect coins 35
END

# Killed while a first win is celebrated: the win is kept, and its result and the coins of its walk come once.
play winner 'progress 1' <<END
level 2
autoplay to the end
wait 1
END
play winner <<END
expect greatest_level 2
expect popup popup_afterlevel.json
tap next_btn
until popup boosts.json
expect coins 35
END
play winner <<END
expect popup none
expect level 3
expect coins 35
END

# Killed behind the curtain that was about to open on a result: the result comes on the next start, once.
play latecomer 'progress 1' <<END
level 2
autoplay
until popup popup_afterlevel.json
END
play latecomer <<END
expect popup popup_afterlevel.json
tap next_btn
until popup boosts.json
expect coins 35
END
play latecomer <<END
expect popup none
expect level 3
expect coins 35
END

# Killed with the gate's popup open: the gate is still shut, and can still be opened.
play traveller 'progress 92 before gate' <<END
tap play_btn
until rest
tap gate 1
until popup world_end.json
END
play traveller <<END
expect world 1
expect map_tile 8
tap level 93
until rest
expect popup none
tap gate 1
until rest
tap unlock_on
wait 1
END

# Killed on the walk through the gate: the new world is open.
play traveller <<END
expect world 2
expect coins 35
tap gate 1
until rest
expect popup none
tap level 93
until rest
tap play_button
until scene level
END

# Killed in a level, and then right after a reset.
play traveller <<END
expect level 93
key menu
until rest
tap resetDataButton
until rest
tap yes_btn
END
play traveller <<END
expect greatest_level 0
expect world 1
expect coins 35
END

# The last gate has no unlocking of its first level to show.
play veteran 'progress 311 before gate' <<END
tap gate 6
until rest
tap unlock_on
wait 1
END
play veteran <<END
expect world 7
tap level 312
until rest
expect popup popup_beforelevel.json
END
