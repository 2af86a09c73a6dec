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

# expect_kept FOLDER LEVEL: the data folder keeps at least the score and the stars of the first state that the game
# printed, both in the level's record and in the result that the map is to show.
expect_kept() {
    local score stars result_score result_stars shown_score shown_stars
    read -r score stars result_score result_stars < <(stored_win "$1" "$2")
    shown_score=$(seen "$1" 1 score)
    shown_stars=$(seen "$1" 1 stars)
    if [ "$score" -lt "$shown_score" ] || [ "$stars" -lt "$shown_stars" ] || [ "$result_score" -lt "$shown_score" ] ||
        [ "$result_stars" -lt "$shown_stars" ]; then
        echo "$1: $shown_score and $shown_stars stars were shown half a second before the end, and the next start" \
            "finds $score and $stars stars, with a result of $result_score and $result_stars stars to show"
        exit 1
    fi
}

# Ended, by a kill or by the script's end, while the bonus of a win comes in, which the screen counts up for some
# seconds after the level is decided: the next start has kept at least what was shown half a second before, and shows
# the result once.
for moment in 'play 2.5' 'play 5.5' 'play_out 8.5' 'play 11.5' 'play_out 10.5'; do
    read -r how before <<<"$moment"
    folder=bonus_${how}_$before
    "$how" "$folder" 'progress 204' <<END
level 205
autoplay to the end
wait $before
state
wait 0.5
END
    expect_kept "$folder" 205
    play "$folder" <<END
expect greatest_level 205
expect popup popup_afterlevel.json
tap next_btn
until popup popup_beforelevel.json
END
    play "$folder" <<END
expect popup none
END
done

# A first win's coins still come once, after a kill as its stars came in.
play starred 'progress 1' <<END
level 2
autoplay to the end
wait 7
state
wait 0.5
END
expect_kept starred 2
[ "$(seen starred 1 stars)" -ge 2 ] || { echo "level 2 has no second star 7 s after its decision"; exit 1; }
play starred <<END
expect popup popup_afterlevel.json
tap next_btn
until popup boosts.json
expect coins 35
END
play starred <<END
expect popup none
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
