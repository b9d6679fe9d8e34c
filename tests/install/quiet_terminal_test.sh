#!/usr/bin/env bash
# A Release gridz prints no debug line on the terminal through a short game (a piece dragged onto
# the board, which saves); with --verbose, or GRIDZ_LOG=debug, the debug lines come, exactly as
# the game writes them. Under a private Xvfb, moved with xdotool.
set -uo pipefail
gridz=$1
sim=$2
work=$(mktemp -d)
pids=()
source "$(dirname "$0")/../support/own_children.sh"
cleanup() {
  signal_own_children TERM "${pids[@]}"
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
game_args=(--clock 1700000000.123456 --video no --frame 750x1334)

source "$(dirname "$0")/../support/xvfb.sh"
xvfb_start 1024x1400 "$work" || exit 1
pids+=("$xvfb_pid")
export SDL_AUDIODRIVER=dummy
unset GRIDZ_LOG

# Where the first tray piece and cell (4, 4) are, in design points (y up), from the simulator.
read -r piece_x piece_y cell_x cell_y < <(printf 'wait 3\nstate\n' | "$sim" "${game_args[@]::4}" |
  python3 -c 'import json,sys; d=json.loads(sys.stdin.readline()); t=d["tray"][0]; c=d["cells"][44]; print(int(t["x"]), int(t["y"]), int(c[0]), int(c[1]))')

# Cells the store holds filled (read-only, so the running game is not disturbed).
filled() {
  python3 - "$1/settings.db" <<'PY'
import sqlite3, sys
try:
    db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
    print(db.execute("select count(*) from settings where key glob 'user_data_game_[0-9]_[0-9]' and value != 0").fetchone()[0])
except sqlite3.Error:
    print(0)
PY
}

gone() { ! kill -0 "$1" 2>/dev/null; }
# The game's window and its geometry; a window that goes before its geometry is read (one the
# game replaced as it opened) does not count, and the next try finds the one that stays.
window_of() {
  window=$(xdotool search --pid "$1" --name '^Gridz$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
}

# One mouse drag of the first tray piece onto cell (4, 4); succeeds once the store holds it.
drop_saved() {
  xdotool mousemove $((X + piece_x)) $((Y + 1334 - piece_y)) mousedown 1 \
    mousemove $((X + (piece_x + cell_x) / 2)) $((Y + 1334 - (piece_y + cell_y) / 2)) \
    mousemove $((X + cell_x)) $((Y + 1334 - cell_y)) mouseup 1
  sleep 0.4
  [ "$(filled "$1")" -gt 0 ]
}

# play NAME ENV... -- ARGS...: one game with one drop; its stderr ends up in $work/NAME.err.
play() {
  local name=$1; shift
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  env "${envs[@]}" "$gridz" --data "$work/$name" "${game_args[@]}" "$@" 2>"$work/$name.err" &
  local pid=$!
  pids+=($pid)
  wait_until "$wait_bound" window_of "$pid" || { fail "$name: no window after ${wait_bound} s"; cat "$work/$name.err"; return; }
  eval "$geometry"
  # Drags until the store holds the piece (the tray grows in over the first moments).
  wait_until "$wait_bound" drop_saved "$work/$name" || true
  kill -TERM "$pid"
  wait_until "$wait_bound" gone "$pid" || { fail "$name: gridz still runs ${wait_bound} s after SIGTERM"; return; }
  wait "$pid" || fail "$name: gridz exited with $?"
  [ "$(filled "$work/$name")" -gt 0 ] || fail "$name: the drop never reached the store; the run shows nothing"
}

play quiet --
if grep -q '^DEBUG ' "$work/quiet.err"; then
  fail "a Release run printed debug lines: $(grep '^DEBUG ' "$work/quiet.err" | head -3)"
else
  echo "ok: a Release game with a drop printed no debug line ($(wc -l <"$work/quiet.err") other lines)"
fi

for run in verbose environment; do
  if [ $run = verbose ]; then play verbose -- --verbose; else play environment GRIDZ_LOG=debug --; fi
  for line in 'DEBUG main: native entry: creating the application delegate' 'DEBUG gridz: SAVE DATA!!!!!!!!!!!!'; do
    grep -qxF "$line" "$work/$run.err" || fail "$run: no line '$line' in: $(head -5 "$work/$run.err")"
  done
done
[ "$failures" -eq 0 ] && echo "ok: --verbose and GRIDZ_LOG=debug print the debug lines as written"
[ "$failures" -eq 0 ]
