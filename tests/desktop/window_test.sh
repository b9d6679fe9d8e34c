#!/usr/bin/env bash
# gridz in a real window under Xvfb: the window shows what the simulator draws for the same start
# (same clock, so the same tray), and a piece dragged with the mouse lands on the board exactly as
# the same drag does in the simulator, as the store shows after the window is closed.
set -euo pipefail
gridz=$1
sim=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ -n "${KEEP_WORK:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

clock=1700000000.123456
tolerance=0.01   # normalised RMSE between the window and the simulator's snapshot
frame_w=750 frame_h=1334

for tool in Xvfb xdotool import compare python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

# A private X server; -displayfd tells which display number it took.
Xvfb -displayfd 3 -screen 0 1024x1400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# What the simulator shows and does for the same start.
json() { python3 -c "import json,sys; d=json.loads(sys.stdin.readlines()[$1]); print($2)"; }
printf 'wait 3\nsnapshot %s\nstate\n' "$work/sim.png" |
    "$sim" --data "$work/sim-data" --frame ${frame_w}x${frame_h} --clock $clock --video no >"$work/sim-before.json"
from=$(json 0 '"%d %d" % (d["tray"][0]["x"], d["tray"][0]["y"])' <"$work/sim-before.json")
to=$(json 0 '"%d %d" % tuple(d["cells"][44])' <"$work/sim-before.json")
printf 'drag %s %s 8\nwait 3\nstate\n' "$from" "$to" |
    "$sim" --data "$work/sim-data" --frame ${frame_w}x${frame_h} --clock $clock --video no >"$work/sim-after.json"

"$gridz" --data "$work/data" --frame ${frame_w}x${frame_h} --clock $clock --video no \
    >"$work/gridz.out" 2>"$work/gridz.err" &
gridz_pid=$!
pids+=($gridz_pid)

window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^Gridz$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 $gridz_pid 2>/dev/null || { echo "FAIL: gridz exited"; cat "$work/gridz.err"; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no gridz window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"   # X Y WIDTH HEIGHT
[ "$WIDTH" -eq $frame_w ] && [ "$HEIGHT" -eq $frame_h ] ||
    { echo "FAIL: window is ${WIDTH}x${HEIGHT}, wanted ${frame_w}x${frame_h} (zoom 1 fits this screen)"; exit 1; }

# Poll (bounded) until the window settles on the simulator's picture.
rmse=1
for _ in $(seq 40); do
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage PNG24:"$work/shot.png"
    # compare exits 1 when the pictures differ at all; its measure is what counts here.
    rmse=$( (compare -metric RMSE -alpha off "$work/sim.png" "$work/shot.png" null: 2>&1 || true) |
        sed -n 's/.*(\(.*\)).*/\1/p')
    python3 -c "import sys; sys.exit(0 if float('$rmse') <= $tolerance else 1)" && break
    sleep 0.5
done
python3 -c "import sys; sys.exit(0 if float('$rmse') <= $tolerance else 1)" ||
    { echo "FAIL: window differs from the simulator's snapshot: RMSE $rmse > $tolerance"; exit 1; }
echo "ok: window matches the simulator's snapshot (RMSE $rmse)"

# The same drag with the mouse: design points (y up) to screen pixels (y down).
read -r fx fy <<<"$from"
read -r tx ty <<<"$to"
screen() { echo "$((X + $1)) $((Y + frame_h - $2))"; }
moves=()
for i in $(seq 1 8); do
    moves+=(mousemove $(screen $((fx + (tx - fx) * i / 8)) $((fy + (ty - fy) * i / 8))))
done
xdotool mousemove $(screen "$fx" "$fy") mousedown 1 "${moves[@]}" mouseup 1
sleep 3   # the drop's effects run in real time in the window

kill -TERM $gridz_pid   # SDL turns this into a quit: the stage shuts down and commits
for _ in $(seq 100); do kill -0 $gridz_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $gridz_pid 2>/dev/null; then echo "FAIL: gridz did not quit on SIGTERM"; exit 1; fi
wait $gridz_pid || { echo "FAIL: gridz exited with $?"; cat "$work/gridz.err"; exit 1; }

# The stored game, as the simulator resumes it from gridz's store.
printf 'state\n' | "$sim" --data "$work/data" --frame ${frame_w}x${frame_h} --clock $clock --video no >"$work/resumed.json"
python3 - "$work" <<'PY'
import json, sys
folder = sys.argv[1]
def state(name):
    with open(f"{folder}/{name}") as f:
        return json.loads(f.readline())
before, after, resumed = state("sim-before.json"), state("sim-after.json"), state("resumed.json")
if after["board"] == before["board"]:
    sys.exit("FAIL: the simulator's drag placed nothing; the test lost its point")
for field in ("board", "score_label"):
    if resumed[field] != after[field]:
        sys.exit(f"FAIL: {field} after the mouse drag is {resumed[field]}, the simulator's is {after[field]}")
print("ok: the mouse drag placed the piece as the simulator does; score", resumed["score_label"])
PY
