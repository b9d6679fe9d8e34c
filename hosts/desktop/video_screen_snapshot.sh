#!/usr/bin/env bash
# Screenshot of gridz's window one second into the stand-in rewarded video, under a private Xvfb.
#   hosts/desktop/video_screen_snapshot.sh GRIDZ OUT.png
#   e.g. hosts/desktop/video_screen_snapshot.sh build/release/bin/gridz docs/snapshots/stand_in_video.png
set -euo pipefail
gridz=$(realpath "$1")
out=$(realpath "$2")
source "$(dirname "$0")/../../tests/support/xvfb.sh"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
xvfb_start 1024x1400 "$work"
pids+=("$xvfb_pid")
export SDL_AUDIODRIVER=dummy
# A pinned clock deals the same tray every time; the frame is shown at zoom 1.
"$gridz" --data data --clock 1700000000.123456 --video yes --frame 750x1334 2>gridz.err &
pids+=($!)
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Gridz$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no gridz window" >&2; cat gridz.err >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1.5  # the tray grows in
# The video button's centre in design points (750x1334 frame, y up), as gridz-sim's state gives it.
xdotool mousemove $((X + 589)) $((Y + 1334 - 1098)) click 1
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage PNG24:"$out"
echo "wrote $out"
