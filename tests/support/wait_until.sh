# Sourced by the window and install tests. Waits are bounded by wall time, never by a count of
# tries, so a slow or loaded machine only takes longer; a test that runs out says what it saw.
#   wait_until SECONDS COMMAND [ARGUMENT]...
# runs COMMAND every tenth of a second until it succeeds (status 0) or SECONDS have passed
# (status 1). COMMAND may set variables for the caller's failure line: it runs in this shell.
wait_until() {
    local bound=$1 start=$SECONDS
    shift
    until "$@"; do
        ((SECONDS - start < bound)) || return 1
        sleep 0.1
    done
}

# The bound the window tests give the window manager and the X server: generous, since on a busy
# two-core machine they answer late but they do answer.
wait_bound=20
