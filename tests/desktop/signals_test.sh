#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal) each end gridz as
# closing its window does, while a piece is held after a move and while a row clears: status 0,
# the store closed (settings.db alone in the folder, no journal), the window's place written, and
# the next start resumes the last move, as the simulator's store after the same moves does.
# Usage: signals_test.sh GRIDZ GRIDZ_SIM
set -euo pipefail
source "$(dirname "$0")/game_session.sh" "$@"

memory="$XDG_CONFIG_HOME/gridz/window.conf"

# end_with SIGNAL WHEN: sends SIGNAL to gridz and checks that it closed as its window does.
end_with() {
    rm -f "$memory"
    kill "-$1" $gridz_pid
    wait_ended $gridz_pid "gridz to close on SIG$1 ($2)"
    local status=0
    wait $gridz_pid || status=$?
    [ $status -eq 0 ] || { echo "FAIL: gridz ended with status $status on SIG$1 ($2):"; cat "$work/gridz.err"; exit 1; }
    only_database $mine
    # The place it had on the screen (no window manager here: its drawing area's).
    local written expected="x=$X y=$Y width=$WIDTH height=$HEIGHT"
    written=$(grep -v '^#' "$memory" 2>/dev/null | tr '\n' ' ' | sed 's/ $//' || true)
    [ "$written" = "$expected" ] || { echo "FAIL: window place after SIG$1 ($2): [$written], wanted [$expected]"; exit 1; }
    echo "ok: gridz closed ${took_ms} ms after SIG$1 ($2): status 0, settings.db alone, window place written"
}

start_xvfb
for signal in TERM INT HUP; do
    mine=closed-$signal theirs=sim-$signal
    lay_out $mine
    lay_out $theirs

    sim_picture $mine "$work/first.png"
    start_gridz $mine
    find_window
    poll "the window to show the stored game" shows "$work/first.png"
    before=$(saves)
    drag "$left_piece" "$quiet_drop"
    poll "the move's save" saved_more_than "$before"
    hold "$middle_piece" "$clearing_drop"
    end_with $signal "a piece held"
    xdotool mouseup 1
    sim_moves $theirs "wait 1\ndrag $left_piece $quiet_drop 8\nwait 1\nquit\n"
    same_game $mine $theirs

    sim_picture $mine "$work/resumed.png"
    start_gridz $mine
    find_window
    poll "the window to show the resumed game" shows "$work/resumed.png"
    before=$(saves)
    drag "$middle_piece" "$clearing_drop"
    poll "the drop's save" saved_more_than "$before"
    end_with $signal "a row clearing"
    [ "$(saves)" -eq $((before + 1)) ] || { echo "FAIL: the clear had ended before SIG$signal"; exit 1; }
    sim_moves $theirs "wait 1\ndrag $middle_piece $clearing_drop 8\nwait 0.1\nquit\n"
    same_game $mine $theirs
    echo "ok: SIG$signal: each next start resumes the last move"
done
