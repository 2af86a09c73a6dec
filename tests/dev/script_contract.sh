#!/usr/bin/env bash
# What outside checks rely on in `zantovi-dev run`: exit codes, named lines, clean results and runs that repeat.
# The argument is the folder of the programs.
set -uo pipefail
dev=$1/zantovi-dev
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$1"
    cat "$work/log"
    exit 1
}

# run SCRIPT [OPTION...], with ";" between the script's lines.
run() { tr ';' '\n' <<<"$1" | "$dev" run --offline "${@:2}" - 2>"$work/log"; }

# Each of these scripts must fail on its last line, and say so.
while read -r script; do
    run "$script" >/dev/null && fail "no failure: $script"
    grep -q "line $(tr ';' '\n' <<<"$script" | wc -l): " "$work/log" || fail "the line is not named: $script"
done <<'END'
# A comment counts as a line;;expect coins 31
until scene map
until weather fine
wait 1;progress 3
progress 407
level 0
level 407
tap no_such_widget
shoot left
screenshot /proc/no/such/folder.png
END
"$dev" run "$work" 2>"$work/log" && fail "a folder passed for a script"

shot='level 5;shoot +20;until rest;state'
first=$(run "$shot" --seed 7) || fail "the shot failed"
[[ $first == '{"scene": "level", '*']]}' && $first != *$'\n'* ]] || fail "standard output is not one state: $first"
[ "$first" = "$(run "$shot" --seed 7)" ] || fail "one seed gave two runs"
[ "$first" != "$(run "$shot" --seed 8)" ] || fail "two seeds gave one run"

run 'progress 3' --data-dir "$work/data" || fail "the progress was not set"
run 'expect greatest_level 3' --data-dir "$work/data" || fail "a given data folder was not kept"
run 'expect greatest_level 0' || fail "the data folder was not fresh"

# A screenshot has the game's size, and the state of a level has its counts and a board of rows of eleven.
picture=$work/look.png
level=$(run "level 1;until rest;screenshot $picture;state" --size 768x1024) || fail "the level or its picture failed"
[ "$(od -An -tu1 -N24 "$picture" | tr -s ' \n' ' ')" = ' 137 80 78 71 13 10 26 10 0 0 0 13 73 72 68 82 0 0 3 0 0 0 4 0 ' ] ||
    fail "the picture is no PNG of 768 x 1024"
for part in '"level": 1,' '"score": 0,' '"shots": [1-9][0-9]*,' '"dolls": [1-9][0-9]*,' '"coins": 30,' \
    '"greatest_level": 0,' '"popup": "none",' '"board": \[\[([0-9],){10}[0-9]\](,\[([0-9],){10}[0-9]\])*\]\}$'; do
    [[ $level =~ $part ]] || fail "the state lacks $part: $level"
done
