#!/usr/bin/env bash
# gridz's X server goes away under it (killed, as a crashed display server or a dropped
# forwarded display is; stopped, as at a logout), three rounds (the last on the GPU renderer, in
# GL), once while a piece is held after a move and once while a row clears: gridz must end by itself (the time it took is printed; it
# should be well under a second), with status 1 and the one line "gridz: the display went away",
# and the next start must resume the last finished move, as the simulator's store after the same
# moves does.
# Usage: display_loss_test.sh GRIDZ GRIDZ_SIM
set -euo pipefail
source "$(dirname "$0")/game_session.sh" "$@"
own_display=1  # its servers are killed outright

# lose_display SIGNAL WHEN: stops the X server with SIGNAL and checks how gridz ended.
lose_display() {
    kill "-$1" $xvfb_pid
    wait_ended $gridz_pid "gridz to end after its display went away ($2)"
    local status=0
    wait $gridz_pid || status=$?
    wait_until "$wait_bound" ended $xvfb_pid || { echo "FAIL: Xvfb still runs after SIG$1"; exit 1; }
    xvfb_forget_display
    [ $status -eq 1 ] || { echo "FAIL: gridz ended with status $status ($2):"; cat "$work/gridz.err"; exit 1; }
    [ "$(grep -c 'the display went away' "$work/gridz.err")" -eq 1 ] &&
        [ "$(tail -n1 "$work/gridz.err")" = "gridz: the display went away" ] ||
        { echo "FAIL: gridz did not end on the one line 'gridz: the display went away' ($2):"; cat "$work/gridz.err"; exit 1; }
    if grep -q XIO "$work/gridz.err"; then echo "FAIL: Xlib's own handler ran ($2)"; exit 1; fi
    echo "ok: gridz ended ${took_ms} ms after the X server got SIG$1 ($2), status 1 with its line"
}

renderer_is() { seen=$(grep 'renderer: ' "$work/gridz.err" || true); grep -q "renderer: $1 " "$work/gridz.err"; }

# play_on NAME PICTURE RENDERER: the X server and gridz on folder NAME drawing with RENDERER, its
# window showing PICTURE.
play_on() {
    start_xvfb
    start_gridz "$1" --renderer "$3"
    find_window
    poll "the $3 renderer to draw" renderer_is "$3"
    poll "the window to show the stored game" shows "$2"
}

for round in 1 2 3; do
    signal=KILL renderer=software
    [ $round -eq 2 ] && signal=TERM
    [ $round -eq 3 ] && renderer=gpu
    mine=lost-$round theirs=sim-$round
    lay_out $mine
    lay_out $theirs

    # A move, then the next piece held over the board: the move is kept, the held piece is not.
    sim_picture $mine "$work/first.png"
    play_on $mine "$work/first.png" $renderer
    move_then_hold
    lose_display $signal "round $round, $renderer renderer, a piece held"
    sim_move $theirs
    same_game $mine $theirs
    echo "ok: round $round: the next start resumes the move before the display went away"

    # The display goes in the first moments of the row's clear.
    sim_picture $mine "$work/resumed.png"
    play_on $mine "$work/resumed.png" $renderer
    drop_to_clear
    lose_display $signal "round $round, $renderer renderer, a row clearing"
    still_clearing "the display went away"
    sim_drop_to_clear $theirs
    same_game $mine $theirs
    echo "ok: round $round: the next start resumes the drop made as the row began to clear"
done
