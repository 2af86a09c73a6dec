# Sourced by the scripts that play the real game from its map, logged in or not.

# to_map FIRST_LINE: a script for zantovi-dev that begins with FIRST_LINE, taps past the loading screen to the map, and
# goes on with standard input.
to_map() {
    printf '%s\n' "$1" 'until scene loading' 'until rest' 'tap 360 640' 'until scene map' 'wait 1' 'until rest'
    cat
}

# Script lines that log in from the map's menu and wait until the map has settled again.
log_in='key menu
until rest
tap connectToFacebookButton
until logged_in 1
wait 2
until rest'
