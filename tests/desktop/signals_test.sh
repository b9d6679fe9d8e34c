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

# A signal as the game starts (its store open, its window perhaps not yet up) closes it too.
store_open() { seen="no settings.db yet"; [ -s "$work/starting/settings.db" ]; }
start_gridz starting
poll "the store to open" store_open
kill -TERM $gridz_pid
wait_ended $gridz_pid "gridz to close on SIGTERM as it starts"
status=0
wait $gridz_pid || status=$?
[ $status -eq 0 ] || { echo "FAIL: gridz ended with status $status on SIGTERM as it started:"; cat "$work/gridz.err"; exit 1; }
only_database starting
echo "ok: gridz closed ${took_ms} ms after SIGTERM as it started: status 0, settings.db alone"

for signal in TERM INT HUP; do
    mine=closed-$signal theirs=sim-$signal
    lay_out $mine
    lay_out $theirs

    sim_picture $mine "$work/first.png"
    start_gridz $mine
    find_window
    poll "the window to show the stored game" shows "$work/first.png"
    move_then_hold
    end_with $signal "a piece held"
    xdotool mouseup 1
    sim_move $theirs
    same_game $mine $theirs

    sim_picture $mine "$work/resumed.png"
    start_gridz $mine
    find_window
    poll "the window to show the resumed game" shows "$work/resumed.png"
    drop_to_clear
    end_with $signal "a row clearing"
    still_clearing "SIG$signal"
    sim_drop_to_clear $theirs
    same_game $mine $theirs
    echo "ok: SIG$signal: each next start resumes the last move"
done
