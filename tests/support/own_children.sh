# Sourced by the tests that start processes in the background.
#   signal_own_children SIGNAL PID...
# sends SIGNAL to each PID that is still a child of this shell, and to no other: the number of a
# child that has ended and been reaped may by now belong to another test's process.
signal_own_children() {
    local signal=$1 pid
    shift
    for pid in "$@"; do
        [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$$" ] && kill "-$signal" "$pid" 2>/dev/null || true
    done
}
