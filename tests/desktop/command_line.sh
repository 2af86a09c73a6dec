#!/usr/bin/env bash
# The game's options, and the one line with which it refuses what it cannot do. No display is needed.
# The argument is the folder of the programs.
set -uo pipefail
shopt -s extglob
game=$1/zantovi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

fail() {
    echo "$1"
    cat "$work/out" "$work/err"
    exit 1
}

# expect CODE OUTPUT-PATTERN ERROR-PATTERN ARGUMENT...: the exit code, and a pattern for each stream.
expect() {
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" "${@:4}" >"$work/out" 2>"$work/err"
    local code=$?
    [ "$code" = "$1" ] || fail "zantovi ${*:4} ended with $code, not $1"
    [[ $(cat "$work/out") == $2 ]] || fail "zantovi ${*:4} printed the wrong text"
    [[ $(cat "$work/err") == $3 ]] || fail "zantovi ${*:4} logged the wrong text"
}

# Runs a command as another user, who owns none of the files that root leaves behind.
as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}

touch "$work/file"
expect 0 'A bubble shooter.*Usage: zantovi*--data-dir*--size*--fullscreen*--version*--offline*' '' --help
expect 0 'zantovi [0-9]*.[0-9]*.[0-9]*' '' --version
for bad in --bogus 'extra' '--size 720' '--size 1280x720' '--size' '--data-dir'; do
    # shellcheck disable=SC2086
    expect 2 '' 'zantovi: '*([^$'\n']) $bad
done
expect 1 '' "zantovi: Cannot write to the data folder $work/file/game: "*([^$'\n']) --data-dir "$work/file/game"
expect 1 '' 'zantovi: there is no display to open a window on: '+([^$'\n']) --data-dir "$work/data" --offline --size 768x1024

# A save left behind by a run as another user, which this one may not read, is neither set aside nor begun afresh.
printf 'until rest\n' | "$1/zantovi-dev" run --data-dir "$work/other" --offline - >/dev/null 2>&1 || fail "no save was made"
chmod 755 "$work"
chown -R nobody:nogroup "$work/other"
chown root:root "$work/other/store.dat"
chmod 600 "$work/other/store.dat"
before=$(md5sum "$work/other/store.dat")
as_nobody env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$work/other" --offline >"$work/out" 2>"$work/err"
[ $? = 1 ] || fail "the game started on a save that it cannot read"
[ "$(cat "$work/err")" = "zantovi: Cannot read the saved game $work/other/store.dat: Permission denied." ] ||
    fail "the unreadable save was not named in one line"
[ "$(md5sum "$work/other/store.dat")" = "$before" ] && [ -z "$(ls "$work/other" | grep damaged)" ] ||
    fail "the unreadable save was touched"

# So does a kept login that it may not read, which would otherwise start the guest and drop the login.
chown nobody:nogroup "$work/other/store.dat"
mkdir -p "$work/other/credentials"
printf 'player=Ann&id=1&known=1&token=2\n' >"$work/other/credentials/social_login"
chown -R nobody:nogroup "$work/other/credentials"
chown root:root "$work/other/credentials/social_login"
chmod 600 "$work/other/credentials/social_login"
before=$(md5sum "$work/other/store.dat" "$work/other/credentials/social_login")
as_nobody env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$work/other" --offline >"$work/out" 2>"$work/err"
[ $? = 1 ] || fail "the game started on a login that it cannot read"
[ "$(cat "$work/err")" = "zantovi: Cannot read the saved login $work/other/credentials/social_login: Permission denied." ] ||
    fail "the unreadable login was not named in one line"
[ "$(md5sum "$work/other/store.dat" "$work/other/credentials/social_login")" = "$before" ] ||
    fail "the save or the login was touched"

# Nor does the draft of a save that such a run left behind keep this one from saving.
mkdir "$work/draft"
chown nobody:nogroup "$work/draft"
touch "$work/draft/store.dat.new"
chmod 000 "$work/draft/store.dat.new"
printf 'progress 5\nuntil rest\n' | as_nobody "$1/zantovi-dev" run --data-dir "$work/draft" --offline - \
    >"$work/out" 2>"$work/err" || fail "the game failed beside a draft"
[ -s "$work/draft/store.dat" ] && ! grep -q 'cannot save' "$work/err" || fail "the game could not save beside a draft"
