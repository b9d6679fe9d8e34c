# Sourced by the window tests that end a game from outside (display loss, signals, a second
# copy): a private X server, gridz on a stored game the simulator laid out, the window found and
# matched against the simulator's picture, mouse moves, and bounded polls that say what they saw.
# Sourced with the test's arguments, GRIDZ and GRIDZ_SIM; `work` is the test's own folder,
# removed at exit with every process started here.

gridz=$1
sim=$2
work=$(mktemp -d)
trap cleanup_session EXIT
clock=1700000000.123456
frame_w=750 frame_h=1334
screen_w=1024 screen_h=1440
session_pids=()
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config"   # the window's remembered place stays in here

for tool in Xvfb xdotool xwininfo import compare python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

# Ends what is left of the processes started here: only those still this shell's children, since
# the number of one that ended may belong to another process by now.
cleanup_session() {
    signal_own_children KILL "${session_pids[@]}"
    wait 2>/dev/null || true
    if [ -n "${KEEP_WORK:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/own_children.sh"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# poll WHAT CHECK [ARG]...: runs CHECK until it succeeds, bounded by wall time (poll_bound
# seconds, default wait_bound); CHECK sets `seen` to what it saw, which a failure quotes beside
# what was waited for.
poll() {
    local what=$1
    shift
    seen=""
    wait_until "${poll_bound:-$wait_bound}" "$@" ||
        { echo "FAIL: waited ${poll_bound:-$wait_bound}s for $what; saw: ${seen:-nothing}"; exit 1; }
}

# A stored game: the bottom row full but for its last cell, a tray of a three-cell piece (left),
# a single cell (middle) and a bar (right). Moves in design points; the mouse holds a piece
# under the pointer, where it lands.
stored_game=(--set usaer_data_last_score=128 --set user_data_best_score=342
    --set user_data_bottom_0=5 --set user_data_bottom_1=3 --set user_data_bottom_2=11)
for i in 0 1 2 3 4 5 6 7 8; do stored_game+=(--set "user_data_game_${i}_0=$(( i % 7 + 1 ))"); done
left_piece="175 171" middle_piece="375 191" right_piece="575 171"
quiet_drop="338 630"   # the left piece lands mid-board and clears nothing
clearing_drop="703 340"  # the single cell fills the bottom row's last cell: the row clears

# lay_out NAME: a data folder holding the stored game, as one start of the game leaves it.
lay_out() {
    printf 'quit\n' | "$sim" --data "$work/$1" --clock $clock "${stored_game[@]}" >/dev/null
}

# sim_moves NAME SCRIPT: the simulator plays SCRIPT on folder NAME (the reference for gridz), its
# touches from a mouse as gridz's are.
sim_moves() { printf "mouse\n$2" | "$sim" --data "$work/$1" --clock $clock >/dev/null; }

# sim_picture NAME FILE: what a start of the game on folder NAME shows, from a copy of it.
sim_picture() {
    rm -rf "$work/picture-copy" && cp -a "$work/$1" "$work/picture-copy"
    printf 'wait 3\nsnapshot %s\n' "$2" | "$sim" --data "$work/picture-copy" --clock $clock >/dev/null
}

# A private X server (see xvfb.sh); with own_display set, on a display number of its own, since
# the caller kills it outright.
start_xvfb() {
    local own=()
    [ -n "${own_display:-}" ] && own=(--own-display)
    xvfb_start ${screen_w}x${screen_h} "$work" "${own[@]}" || exit 1
    session_pids+=($xvfb_pid)
    disown $xvfb_pid  # its end is the test's doing: no job report for it
}

# start_gridz NAME [ARG]...: gridz on folder NAME in the background (no video button, as in the
# simulator); gridz_pid, its output in
# $work/gridz.err.
start_gridz() {
    # As a terminal starts it: a script's background job starts with SIGINT ignored, which gridz
    # would keep.
    GRIDZ_LOG=debug env --default-signal=INT "$gridz" --data "$work/$1" --clock $clock --video no "${@:2}" >"$work/gridz.out" 2>"$work/gridz.err" &
    gridz_pid=$!
    session_pids+=($gridz_pid)
}

ended() { seen="process $1 still running"; ! kill -0 "$1" 2>/dev/null; }

gridz_window() {
    kill -0 $gridz_pid 2>/dev/null || { echo "FAIL: gridz exited: $(cat "$work/gridz.err")"; exit 1; }
    window=$(xdotool search --onlyvisible --name '^Gridz$' 2>/dev/null | head -n1 || true)
    seen="no window named Gridz"
    [ -n "$window" ]
}

# Waits for gridz's window and sets X Y WIDTH HEIGHT to its place on the screen.
find_window() {
    poll "gridz's window" gridz_window
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# shows REFERENCE: whether the window shows the simulator's picture (normalised RMSE <= 0.03,
# the window's own size, scaled from the design).
shows() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage PNG24:"$work/shot.png" 2>/dev/null || true
    local rmse
    # compare exits 1 when the pictures differ at all; its measure is what counts here.
    rmse=$( (compare -metric RMSE -alpha off \( "$1" -resize "${WIDTH}x${HEIGHT}!" \) \
        "$work/shot.png" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
    seen="RMSE ${rmse:-none} against $1"
    python3 -c "import sys; sys.exit(0 if float('${rmse:-1}') <= 0.03 else 1)"
}

# Mouse moves at design points (y up) on the window's pixels (y down), through the zoom.
at() { read -r x y <<<"$1"; echo "$((X + x * WIDTH / frame_w)) $((Y + (frame_h - y) * HEIGHT / frame_h))"; }
source "$(dirname "${BASH_SOURCE[0]}")/mouse_drag.sh"

# hold FROM TO: presses on a piece and moves it halfway towards TO, and keeps it held.
hold() {
    read -r fx fy <<<"$1"
    read -r tx ty <<<"$2"
    xdotool mousemove $(at "$1") mousedown 1 mousemove $(at "$(((fx + tx) / 2)) $(((fy + ty) / 2))")
}

saves() { grep -c 'SAVE DATA!!!!!!!!!!!!' "$work/gridz.err" || true; }
# saved_more_than N: the game logged more than N saves (a drop saves at once, in its frame).
saved_more_than() { local n; n=$(saves); seen="$n saves"; [ "$n" -gt "$1" ]; }

# The two moments a game is ended at, and the simulator's moves that leave the same store.
# move_then_hold: the left piece dropped (its save seen), then the middle piece held.
move_then_hold() {
    local before
    before=$(saves)
    drag "$left_piece" "$quiet_drop"
    poll "the move's save" saved_more_than "$before"
    hold "$middle_piece" "$clearing_drop"
}
sim_move() { sim_moves "$1" "wait 1\ndrag $left_piece $quiet_drop 8\nwait 1\nquit\n"; }

# drop_to_clear: the middle piece dropped to fill the bottom row (its save seen): the row's clear
# runs for 1.1 s from here, and saves again at its end. still_clearing WHEN checks, after the
# game ended, that it ended before that second save.
drop_to_clear() {
    saves_before_clear=$(saves)
    drag "$middle_piece" "$clearing_drop"
    poll "the drop's save" saved_more_than "$saves_before_clear"
}
still_clearing() {
    [ "$(saves)" -eq $((saves_before_clear + 1)) ] || { echo "FAIL: the clear had ended before $1"; exit 1; }
}
sim_drop_to_clear() { sim_moves "$1" "wait 1\ndrag $middle_piece $clearing_drop 8\nwait 0.1\nquit\n"; }

# wait_ended PID WHAT: waits for PID to end, and sets `took_ms` to how long that took.
wait_ended() {
    local started
    started=$(now_ms)
    poll "$2" ended "$1"
    took_ms=$(( $(now_ms) - started ))
}

source "$(dirname "${BASH_SOURCE[0]}")/same_game.sh"
same_game() { same_resumed_game "$1" "$2" --clock $clock; }

# only_database NAME: the store was closed cleanly: nothing but settings.db in the folder.
only_database() {
    local left
    left=$(ls -A "$work/$1")
    [ "$left" = "settings.db" ] || { echo "FAIL: the data folder holds [$left], not settings.db alone"; exit 1; }
}
