#!/usr/bin/env bash
# A second gridz on the data folder of a running one is refused: it says so on stderr before its
# message window asks anything, SIGTERM or SIGINT ends it (and its message window) at once, and
# unanswered it goes by itself (status 2) after 30 s. The first game plays on untouched.
# Usage: second_copy_test.sh GRIDZ GRIDZ_SIM
set -euo pipefail
source "$(dirname "$0")/game_session.sh" "$@"

refusal="gridz: the game is already running with the data folder $work/game"

start_copy() {
    env --default-signal=INT "$gridz" --data "$work/game" >"$work/copy.out" 2>"$work/copy.err" &
    copy_pid=$!
    session_pids+=($copy_pid)
}

# The refusal line is there while the copy still waits on its message window.
refused_and_waiting() {
    local said state="ended"
    said=$(head -n1 "$work/copy.err")
    kill -0 $copy_pid 2>/dev/null && state="running"
    seen="stderr [${said}], the copy $state"
    [ "$said" = "$refusal" ] && [ $state = running ]
}

# The message window's name is UTF-8 text, which xdotool's search does not match.
message_windows() {
    local count
    count=$(xwininfo -root -children | grep -c '"Gridz"' || true)
    seen="$count windows named Gridz"
    [ "$count" -eq "$1" ]
}

# The copy's processes (SDL shows its message window from a child of its own).
copy_family() { echo "$copy_pid $(pgrep -P $copy_pid | tr '\n' ' ')"; }
all_ended() {
    local pid left=""
    for pid in $1; do kill -0 "$pid" 2>/dev/null && left+="$pid "; done
    seen="still running: ${left:-none}"
    [ -z "$left" ]
}

start_xvfb
lay_out game
start_gridz game
find_window

for signal in TERM INT; do
    start_copy
    poll "the refusal line on stderr, the copy waiting" refused_and_waiting
    poll "the copy's message window beside the game's" message_windows 2
    family=$(copy_family)
    kill "-$signal" $copy_pid
    wait_ended $copy_pid "the refused copy to end on SIG$signal"
    poll "every process of the copy to end" all_ended "$family"
    poll "the message window to go" message_windows 1
    echo "ok: the refused copy ended ${took_ms} ms after SIG$signal, its message window with it"
done

start_copy
poll "the refusal line on stderr, the copy waiting" refused_and_waiting
family=$(copy_family)
started=$(now_ms)
poll_bound=60 poll "the unanswered copy to go by itself" ended $copy_pid
status=0
wait $copy_pid || status=$?
[ $status -eq 2 ] || { echo "FAIL: the unanswered copy ended with status $status:"; cat "$work/copy.err"; exit 1; }
poll "every process of the copy to end" all_ended "$family"
poll "the message window to go" message_windows 1
echo "ok: the unanswered copy went by itself after $(( $(now_ms) - started )) ms, status 2"

kill -0 $gridz_pid 2>/dev/null || { echo "FAIL: the first game ended:"; cat "$work/gridz.err"; exit 1; }
kill -TERM $gridz_pid
wait_ended $gridz_pid "the first game to close"
wait $gridz_pid || { echo "FAIL: the first game ended with status $?:"; cat "$work/gridz.err"; exit 1; }
only_database game
echo "ok: the first game played on and closed cleanly"
