#!/usr/bin/env bash
# The keyboard in the real window under Xvfb: Escape pauses and resumes (it no longer closes the
# window), a piece is picked, moved and dropped with keys and saved as a drag would save it, and
# Ctrl+Q closes the window with status 0. The store gridz leaves must resume to the game the
# simulator's store resumes to after the same keys.
# Usage: keys_test.sh GRIDZ GRIDZ_SIM
set -euo pipefail
gridz=$1
sim=$2
work=$(mktemp -d)
source "$(dirname "$0")/game_session.sh"
trap cleanup_session EXIT

keys=(Escape Escape 2 Left Left Up Return)
start_xvfb
lay_out mine
lay_out theirs
sim_picture mine "$work/first.png"
start_gridz mine
find_window
poll "the window to show the stored game" shows "$work/first.png"
# No window manager: keys go to the window under the pointer.
xdotool mousemove $(at "375 700")
before=$(saves)
xdotool key --delay 50 "${keys[@]}"
poll "the keyed drop's save" saved_more_than "$before"
kill -0 $gridz_pid 2>/dev/null || { echo "FAIL: gridz ended on the keys: $(cat "$work/gridz.err")"; exit 1; }
xdotool key ctrl+q
wait_ended $gridz_pid "gridz to close on Ctrl+Q"
status=0
wait $gridz_pid || status=$?
[ $status -eq 0 ] || { echo "FAIL: gridz ended with status $status on Ctrl+Q:"; cat "$work/gridz.err"; exit 1; }
only_database mine

script="wait 1\n"
for key in "${keys[@]}"; do script+="key $key\n"; done
sim_moves theirs "${script}wait 1\nquit\n"
same_game mine theirs
echo "ok: keys played the same move as in the simulator; Escape paused, Ctrl+Q closed (${took_ms} ms)"
