# Sourced by every script that needs a private X server (window tests, benches, snapshots).
#   xvfb_start WxH FOLDER [--own-display] [XVFB_ARGUMENT]...
# starts Xvfb with one WxH screen at depth 24 (Mesa's software GL gives it a GL context), waits
# (bounded, see wait_until.sh) until it answers, exports DISPLAY and clears what would send SDL
# elsewhere. The server's pid is in $xvfb_pid, its log in FOLDER/xvfb.log; FOLDER/display holds
# its display number. A server that does not start is stopped and fails with the log. xvfb_stop
# ends it; a script that ends it with its other processes only needs the pid.
# --own-display is for a server the caller will kill outright: see own_display_number.
source "$(dirname "${BASH_SOURCE[0]}")/wait_until.sh"

# A display number of its own for a server that will be killed outright: such a server leaves its
# lock file behind, and two servers started at once by -displayfd (which hands out the lowest free
# numbers) can both take a stale lock's number. Numbers from 400 up stay out of their way;
# xvfb_forget_display removes what the killed server left.
own_display_number() {
    local n
    for n in $(shuf -i 400-999 -n 100); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; return 0; }
    done
    echo "FAIL: no free display number from 400 to 999" >&2
    return 1
}
xvfb_answers() { xprop -display ":$1" -root >/dev/null 2>&1; }

xvfb_start() {
    local size=$1 folder=$2 own=""
    shift 2
    if [ "${1:-}" = "--own-display" ]; then own=$(own_display_number) || return 1; shift; fi
    command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing (scripts/setup.sh installs it)"; return 1; }
    rm -f "$folder/display"
    # -displayfd tells which display number the server took, so parallel runs never collide;
    # -noreset keeps it from starting over (refusing connections meanwhile) whenever its last
    # client leaves, as between two games a test starts on it.
    local at=(-displayfd 3)
    [ -n "$own" ] && at=(":$own")
    Xvfb "${at[@]}" -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 3>"$folder/display" 2>>"$folder/xvfb.log" &
    xvfb_pid=$!
    if [ -n "$own" ] && wait_until "$wait_bound" xvfb_answers "$own"; then
        echo "$own" >"$folder/display"
    fi
    if ! wait_until "$wait_bound" test -s "$folder/display"; then
        echo "FAIL: Xvfb did not start"
        cat "$folder/xvfb.log"
        xvfb_stop
        return 1
    fi
    export DISPLAY=":$(head -n1 "$folder/display")"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}

# Removes the lock file and socket a killed server left on the current display.
xvfb_forget_display() { rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"; }

xvfb_stop() {
    [ -n "${xvfb_pid:-}" ] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
