#!/usr/bin/env bash
# Runs a command on a private Xvfb display (Mesa's software GL gives it a GL context), then stops
# the server. Usage: with_xvfb.sh COMMAND [ARGUMENT]...
set -euo pipefail
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (scripts/setup.sh installs it)"; exit 1; }
work=$(mktemp -d)
source "$(dirname "$0")/../support/wait_until.sh"
# -displayfd tells which display number the server took, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$work"' EXIT
wait_until "$wait_bound" test -s "$work/display" || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
"$@"
