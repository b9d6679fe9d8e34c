#!/usr/bin/env bash
# The README's desktop snapshot: gridz's own window, as it opens on a 1366x768 laptop screen
# (Xvfb, with openbox for the title bar), on a fresh game with a pinned clock.
# Usage: make_window_snapshot.sh GRIDZ OUT.png
set -euo pipefail
gridz=$1
out=$(realpath "$2")
work=$(mktemp -d)
source "$(dirname "$0")/../../tests/support/xvfb.sh"
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; xvfb_stop; rm -rf "$work"' EXIT
xvfb_start 1366x768 "$work"
openbox >/dev/null 2>&1 &
pids+=($!)
manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; }
wait_until "$wait_bound" manager_running || { echo "openbox did not start" >&2; exit 1; }
XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy "$gridz" --data "$work/data" --clock 1700000000.123456 \
    2>"$work/gridz.err" &
gridz_pid=$!
window_shown() { xdotool search --onlyvisible --name '^Gridz$' >/dev/null 2>&1; }
wait_until "$wait_bound" window_shown || { echo "no gridz window: $(cat "$work/gridz.err")" >&2; exit 1; }
sleep 3  # the tray's pieces grow in
import -window root -depth 8 "PNG32:$out"
kill -TERM $gridz_pid
wait $gridz_pid || echo "gridz ended with status $?: $(cat "$work/gridz.err")" >&2
echo "wrote $2"
