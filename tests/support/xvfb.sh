# Sourced by every script that needs a private X server (window tests, benches, snapshots).
#   xvfb_start WxH FOLDER [XVFB_ARGUMENT]...
# starts Xvfb with one WxH screen at depth 24 (Mesa's software GL gives it a GL context), waits
# (bounded, see wait_until.sh) until it names its display, exports DISPLAY and clears what would
# send SDL elsewhere. The server's pid is in $xvfb_pid, its log in FOLDER/xvfb.log; FOLDER/display
# is its display file. A server that does not start is stopped and fails with the log. xvfb_stop
# ends it; a script that ends it with its other processes only needs the pid.
source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"

xvfb_start() {
    local size=$1 folder=$2
    shift 2
    command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (scripts/setup.sh installs it)"; return 1; }
    rm -f "$folder/display"
    # -displayfd tells which display number the server took, so parallel runs never collide;
    # -noreset keeps it from starting over (refusing connections meanwhile) whenever its last
    # client leaves, as between two games a test starts on it.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$folder/display" 2>>"$folder/xvfb.log" &
    xvfb_pid=$!
    if ! wait_until "$wait_bound" test -s "$folder/display"; then
        echo "FAIL: Xvfb did not start"
        cat "$folder/xvfb.log"
        xvfb_stop
        return 1
    fi
    export DISPLAY=":$(head -n1 "$folder/display")"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

xvfb_stop() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
