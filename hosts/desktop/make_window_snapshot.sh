#!/usr/bin/env bash
# The README's desktop snapshot: gridz's own window, as it opens on a 1366x768 laptop screen
# (Xvfb, with openbox for the title bar), on a fresh game with a pinned clock.
# Usage: make_window_snapshot.sh GRIDZ OUT.png
set -euo pipefail
gridz=$1
out=$2
work=$(mktemp -d)
cat >"$work/run.sh" <<'RUN'
set -euo pipefail
openbox >/dev/null 2>&1 &
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
XDG_CONFIG_HOME="$WORK/config" SDL_AUDIODRIVER=dummy "$GRIDZ" --data "$WORK/data" --clock 1700000000.123456 \
    2>"$WORK/gridz.err" &
for _ in $(seq 100); do xdotool search --onlyvisible --name '^Gridz$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 3  # the tray's pieces grow in
import -window root -depth 8 "PNG32:$OUT"
kill -TERM %2
wait %2
RUN
WORK="$work" GRIDZ="$gridz" OUT="$(realpath "$out")" xvfb-run -a -s "-screen 0 1366x768x24" bash "$work/run.sh"
rm -rf "$work"
echo "wrote $out"
