#!/usr/bin/env bash
# The desktop game's CPU while a piece is dragged over the board, in a 1080x1920 window under
# Xvfb: the process's user plus system time (all its threads, from /proc) over about five seconds
# of mouse moves at 60 a second, as a share of one core; and the same over two idle seconds.
# Under Xvfb the GL driver is Mesa's llvmpipe, which draws on the CPU in threads of this process
# named llvmpipe-N: their share is also given apart, as what a real GPU would take off the CPU.
# The X server's own time over the drag (putting the frames on its screen) is given beside it.
# Usage: desktop_drag_cpu.sh GRIDZ GRIDZ_SIM [RENDERER]...
#   renderers: default (no --renderer: the game's own choice), software, gpu; all three when none given
set -euo pipefail
gridz=$1
sim=$2
shift 2
renderers=("$@")
[ ${#renderers[@]} -gt 0 ] || renderers=(default software gpu)
frame_w=1080 frame_h=1920 moves=300
clock=1700000000.123456
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

source "$(dirname "$0")/../tests/support/xvfb.sh"
xvfb_start 1200x2100 "$work"
xserver=$xvfb_pid
pids+=("$xserver")
export SDL_AUDIODRIVER=dummy

# Where the left tray piece and the board's cells are, in window pixels: design points through
# the launch's design size for this frame (the design area scaled to cover it, y up).
printf 'wait 3\nstate\n' | "$sim" --frame ${frame_w}x${frame_h} --clock $clock >"$work/state.json"
read -r piece_x piece_y board_x board_y radius < <(python3 - "$work/state.json" $frame_w $frame_h <<'PY'
import json, sys
s = json.loads(open(sys.argv[1]).readline())
w, h = float(sys.argv[2]), float(sys.argv[3])
k = max(750 / w, 1334 / h)  # design points per pixel
px = lambda p: (p[0] / k, (h * k - p[1]) / k)
piece = px((s["tray"][0]["x"], s["tray"][0]["y"]))
centre = px(s["cells"][44])
print(int(piece[0]), int(piece[1]), int(centre[0]), int(centre[1]), int(150 / k))
PY
)

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Ticks of the process's llvmpipe threads (the thread name is field 2, in parentheses).
gl_ticks() {
  local sum=0 t
  for t in /proc/$1/task/*/stat; do
    # shellcheck disable=SC2046
    set -- $(sed 's/^[0-9]* (\([^)]*\))/\1/' "$t" 2>/dev/null || true)
    [[ ${1:-} == llvmpipe* ]] && sum=$((sum + ${13} + ${14}))
  done
  echo $sum
}
hz=$(getconf CLK_TCK)
share() { python3 -c "print(f'{($2 - $1) / $hz / $3 * 100:.1f}')" "$@"; }
now() { date +%s.%N; }

for renderer in "${renderers[@]}"; do
  asked=(--renderer "$renderer")
  [ "$renderer" = default ] && asked=()
  "$gridz" --frame ${frame_w}x${frame_h} "${asked[@]}" --mute --clock $clock --data "$work/$renderer" \
    >"$work/$renderer.out" 2>"$work/$renderer.err" &
  pid=$!
  pids+=($pid)
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --name '^Gridz$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no gridz window ($renderer)" >&2; cat "$work/$renderer.err" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq $frame_w ] || { echo "window is ${WIDTH}x${HEIGHT}, wanted ${frame_w}x${frame_h}" >&2; exit 1; }
  sleep 3  # start-up done, the tray grown in

  t0=$(now); c0=$(ticks $pid); sleep 2; t1=$(now); c1=$(ticks $pid)
  idle=$(share "$c0" "$c1" "$(python3 -c "print($t1 - $t0)")")

  # One xdotool for every move, so the moves come evenly: a circle around the board's middle.
  path=$(python3 -c "
import math
for i in range($moves):
    a = 2 * math.pi * i / 60
    print(f'mousemove {$X + $board_x + $radius * math.cos(a):.0f} {$Y + $board_y + $radius * math.sin(a):.0f} sleep 0.016')")
  xdotool mousemove $((X + piece_x)) $((Y + piece_y)) mousedown 1
  t0=$(now); c0=$(ticks $pid); g0=$(gl_ticks $pid); x0=$(ticks $xserver)
  # shellcheck disable=SC2086
  xdotool $path
  t1=$(now); c1=$(ticks $pid); g1=$(gl_ticks $pid); x1=$(ticks $xserver)
  xdotool mousemove $((X + piece_x)) $((Y + piece_y)) mouseup 1
  seconds=$(python3 -c "print($t1 - $t0)")
  echo "$renderer renderer: dragging $(share "$c0" "$c1" "$seconds")% of a core over ${seconds:0:4} s ($moves moves)," \
    "of which llvmpipe's threads $(share "$g0" "$g1" "$seconds")%; idle $idle%;" \
    "the X server meanwhile $(share "$x0" "$x1" "$seconds")%"
  grep -h "renderer:" "$work/$renderer.err" | sed 's/^/  /' || true
  kill $pid; wait $pid 2>/dev/null || true
done
