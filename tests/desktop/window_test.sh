#!/usr/bin/env bash
# gridz in a real window under Xvfb, next to the simulator run the same way (same clock, so the
# same tray): the window shows the simulator's picture; then, with the mouse, a piece is dragged
# onto the board, the rewarded video is played (its close comes from the host's own thread two
# seconds later) and a piece of the reward is dragged too. The store gridz leaves must resume to
# the game the simulator's store resumes to. Then once more in the game's own window, as large as
# fits the screen.
# Arguments after the two programs go to gridz only (--renderer gpu|software; none: the game's own
# choice, which under Xvfb, whose GL is Mesa's CPU rasterizer, must be the software renderer).
set -euo pipefail
gridz=$1
sim=$2
gridz_args=("${@:3}")
work=$(mktemp -d)
pids=()
source "$(dirname "$0")/../support/own_children.sh"
cleanup() {
    signal_own_children TERM "${pids[@]}"
    sleep 0.5
    signal_own_children KILL "${pids[@]}"
    wait 2>/dev/null || true
    if [ -n "${KEEP_WORK:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
source "$(dirname "$0")/../support/wait_until.sh"

clock=1700000000.123456
frame_w=750 frame_h=1334
game_args=(--clock $clock --video yes)

for tool in Xvfb xdotool import compare python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

# A private X server.
source "$(dirname "$0")/../support/xvfb.sh"
xvfb_start 1024x1440 "$work" || exit 1
pids+=("$xvfb_pid")
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config"  # the window's remembered place stays in here

start_gridz() {
    GRIDZ_LOG=debug "$gridz" --data "$work/$1" "${game_args[@]}" "${gridz_args[@]}" "${@:2}" \
        >"$work/gridz.out" 2>"$work/gridz.err" &
    gridz_pid=$!
    pids+=($gridz_pid)
}

gone() { ! kill -0 "$1" 2>/dev/null; }

# Whether gridz shows its window at `w`x`h`; leaves X Y WIDTH HEIGHT (its place on the screen, as
# far as it is shown) for the failure line, and stops the test when gridz has ended.
window_at_size() {
    local window
    window=$(xdotool search --onlyvisible --name '^Gridz$' 2>/dev/null | head -n1 || true)
    if [ -z "$window" ]; then
        gone $gridz_pid && { echo "FAIL: gridz exited"; cat "$work/gridz.err"; exit 1; }
        return 1
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]
}

# Waits (bounded) for gridz's window at `w`x`h` and sets X Y WIDTH HEIGHT to its place.
find_window() {
    WIDTH=none HEIGHT=none
    wait_until "$wait_bound" window_at_size "$1" "$2" ||
        { echo "FAIL: after ${wait_bound} s gridz's window is ${WIDTH}x${HEIGHT}, wanted a window of $1x$2"; exit 1; }
    if [[ " ${gridz_args[*]} " == *" gpu "* ]] && grep -q "GPU renderer cannot run" "$work/gridz.err"; then
        echo "FAIL: the GPU renderer fell back to software: $(cat "$work/gridz.err")"
        exit 1
    fi
    [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 1440 ] || { echo "FAIL: window at y=$Y is off the screen"; exit 1; }
}

# The software renderer's runs say how they chose it and how its frames reach the window.
software=""
[ ${#gridz_args[@]} -eq 0 ] && software="renderer: software (the GL driver .* draws on the CPU)"
[[ " ${gridz_args[*]} " == *" software "* ]] && software="renderer: software (asked for)"
expect_log() {
    [ -n "$software" ] || return 0
    for line in "$software" "$1"; do
        # The window is up before its renderer says so: polled, bounded.
        wait_until "$wait_bound" grep -q "$line" "$work/gridz.err" ||
            { echo "FAIL: after ${wait_bound} s gridz has not logged '$line':"; cat "$work/gridz.err"; exit 1; }
    done
}

# Quits gridz (SIGTERM, as a desktop session ending does, or the given key) and checks that it
# went cleanly: the stage shuts down and commits.
quit_gridz() {
    if [ $# -gt 0 ]; then xdotool key "$1"; else kill -TERM $gridz_pid; fi
    wait_until "$wait_bound" gone $gridz_pid ||
        { echo "FAIL: gridz still runs ${wait_bound} s after ${1:-SIGTERM}"; exit 1; }
    wait $gridz_pid || { echo "FAIL: gridz exited with $?"; cat "$work/gridz.err"; exit 1; }
}

# Whether the window shows `reference` (scaled to the window) within `tolerance` (normalised
# RMSE); leaves the measure in rmse.
within() { python3 -c "import sys; sys.exit(0 if float('$1') <= $2 else 1)"; }
picture_matches() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage PNG24:"$work/shot.png"
    # compare exits 1 when the pictures differ at all; its measure is what counts here.
    rmse=$( (compare -metric RMSE -alpha off \( "$1" -resize "${WIDTH}x${HEIGHT}!" \) \
        "$work/shot.png" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
    within "$rmse" "$2"
}

# Waits (bounded) until the window shows `reference` within `tolerance`.
expect_picture() {
    wait_until "$wait_bound" picture_matches "$1" "$2" ||
        { echo "FAIL: after ${wait_bound} s the window differs from the simulator's snapshot: RMSE $rmse > $2"; exit 1; }
    echo "ok: ${WIDTH}x${HEIGHT} window matches the simulator's snapshot (RMSE $rmse)"
}

# Mouse moves at design points (y up) on the window's pixels (y down), through the zoom.
at() { read -r x y <<<"$1"; echo "$((X + x * WIDTH / frame_w)) $((Y + (frame_h - y) * HEIGHT / frame_h))"; }
source "$(dirname "$0")/mouse_drag.sh"

# The stores gridz and the simulator left must resume to the same game.
source "$(dirname "$0")/same_game.sh"
same_store() {
    same_resumed_game "$1" "$2" "${game_args[@]}"
    echo "ok: gridz left the store the simulator leaves after the same moves"
}

# The first screen, and where the moves go (design points).
field() { python3 -c "import json,sys; d=json.loads(sys.stdin.readline()); print($1)" <"$work/first.json"; }
printf 'wait 3\nsnapshot %s\nstate\n' "$work/sim.png" | "$sim" --data "$work/sim-first" "${game_args[@]}" >"$work/first.json"
piece=$(field '"%d %d" % (d["tray"][0]["x"], d["tray"][0]["y"])')
piece2=$(field '"%d %d" % (d["tray"][1]["x"], d["tray"][1]["y"])')
slot1=$(field '"%d %d" % tuple(d["tray"][0]["rest"])')
cell44=$(field '"%d %d" % tuple(d["cells"][44])')
cell90=$(field '"%d %d" % tuple(d["cells"][90])')
video=$(field '"%d %d" % tuple(d["buttons"]["video"])')
[ "$(field 'd["video_panel"]')" = True ] || { echo "FAIL: the simulator shows no video button"; exit 1; }

# A frame the host makes (it fits this screen at zoom 1): drag, video, drag the reward (the
# simulator's touches come from a mouse, as gridz's do). After each step
# the window must come to show what the simulator shows after it (polled, so also the wait).
printf 'mouse\nwait 3\ndrag %s %s 8\nwait 3\nsnapshot %s\ntap %s\nwait 2\nvideo-closed thread\nwait 1\nsnapshot %s\ndrag %s %s 8\nwait 3\nsnapshot %s\n' \
    "$piece" "$cell44" "$work/placed.png" "$video" "$work/reward.png" "$slot1" "$cell90" "$work/final.png" |
    "$sim" --data "$work/sim-moves" "${game_args[@]}"
start_gridz moves --frame ${frame_w}x${frame_h}
find_window $frame_w $frame_h
expect_log "frames go 1:1 into the window surface"
expect_picture "$work/sim.png" 0.01
drag "$piece" "$cell44"
expect_picture "$work/placed.png" 0.01
xdotool mousemove $(at "$video") click 1
expect_picture "$work/reward.png" 0.01   # the video lasts two seconds
drag "$slot1" "$cell90"
expect_picture "$work/final.png" 0.01
quit_gridz
same_store moves sim-moves

# The game's own view (no --frame): as large as fits (1368 high: the screen less the margins and a
# title bar), the mouse scaled back to the frame. The
# first drag is released outside the window: the touch must still end there, as in the simulator,
# and the next drag must work.
read -r _ cell_y <<<"$cell44"
outside="-100 $cell_y"
printf 'mouse\nwait 3\ndrag %s %s 8\nwait 3\nsnapshot %s\ndrag %s %s 8\nwait 3\nsnapshot %s\n' \
    "$piece" "$outside" "$work/outside.png" "$piece2" "$cell44" "$work/second.png" |
    "$sim" --data "$work/sim-zoomed" "${game_args[@]}"
start_gridz zoomed
find_window 769 1368
# Frames are drawn at the window's own pixel size, so they go 1:1 into its surface there too.
expect_log "frames go 1:1 into the window surface"
expect_picture "$work/sim.png" 0.03
drag "$piece" "$outside"
expect_picture "$work/outside.png" 0.03
drag "$piece2" "$cell44"
expect_picture "$work/second.png" 0.03
quit_gridz ctrl+q
same_store zoomed sim-zoomed
