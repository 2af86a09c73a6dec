#!/usr/bin/env bash
# Runs a command on a virtual screen of its own: the X server picks a display number that no other is using, so that
# several of these can start at once on a busy machine. The first argument is the screen's size, such as 900x1500x24.
# The server does not reset when its last client leaves: a client that came during the reset would be turned away, and
# on a busy machine the next one often comes just then.
set -euo pipefail
size=$1
shift
work=$(mktemp -d)
server=
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
server=$!
# However long it takes on a busy machine: the server writes the number once it is ready, or ends.
until [ -s "$work/display" ]; do
    kill -0 "$server" 2>/dev/null || { echo "the X server did not start"; cat "$work/log"; exit 1; }
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$work/display") "$@"
