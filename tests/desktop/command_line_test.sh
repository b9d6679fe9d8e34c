#!/usr/bin/env bash
# gridz's command line: help and version, and every way of starting it wrong (bad options, no
# display, no resources, unusable data folder) ends with one line on stderr and status 2.
set -uo pipefail
gridz=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$(dirname "$0")/../support/wait_until.sh"
gone() { ! kill -0 "$1" 2>/dev/null; }

# expect_refusal NAME ENV-ARGS... -- GRIDZ-ARGS...
expect_refusal() {
    local name=$1; shift
    local envs=()
    while [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    env "${envs[@]}" "$gridz" "$@" >"$work/out" 2>"$work/err" </dev/null
    local status=$?
    [ "$status" -eq 2 ] || fail "$name: status $status, wanted 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: stderr is not one line: $(cat "$work/err")"
    grep -q '^gridz: ' "$work/err" || fail "$name: stderr does not start with 'gridz: ': $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$name: wrote to stdout: $(cat "$work/out")"
    echo "ok: $name: $(cat "$work/err")"
}

"$gridz" --help >"$work/out" 2>"$work/err"
[ $? -eq 0 ] || fail "--help: non-zero status"
grep -q '^usage: gridz' "$work/out" || fail "--help: no usage line"
for option in --data --frame --video --renderer --mute --verbose --clock --help --version; do
    grep -q -- "$option" "$work/out" || fail "--help does not mention $option"
done
[ ! -s "$work/err" ] || fail "--help wrote to stderr: $(cat "$work/err")"

"$gridz" --version >"$work/out" 2>&1
grep -qE '^gridz [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "--version: $(cat "$work/out")"

display_env=(-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
expect_refusal "unknown option" "${display_env[@]}" -- --fullscreen
expect_refusal "stray argument" "${display_env[@]}" -- save.db
expect_refusal "missing value" "${display_env[@]}" -- --data
expect_refusal "bad frame" "${display_env[@]}" -- --frame 750by1334
expect_refusal "bad video answer" "${display_env[@]}" -- --video maybe
expect_refusal "bad clock" "${display_env[@]}" -- --clock soon

expect_refusal "no display" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -- --data "$work/fresh"
[ ! -e "$work/fresh" ] || fail "no display: the data folder was created anyway"

expect_refusal "missing resources" "${display_env[@]}" GRIDZ_RESOURCES="$work/nowhere" -- --data "$work/d1"
touch "$work/plain-file"
expect_refusal "data folder is a file" "${display_env[@]}" -- --data "$work/plain-file"

# A whole run without a display server (SDL's window-less driver): starts, commits its store and
# quits cleanly on SIGTERM (which closes it as its window would), with the sanitizers watching.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software XDG_CONFIG_HOME="$work/config" \
    "$gridz" --data "$work/run" --clock 1700000000.5 >"$work/out" 2>"$work/err" &
pid=$!
# Up once its store is open and its renderer chosen (after which a signal closes it).
running() { [ -s "$work/run/settings.db" ] && grep -q "renderer: " "$work/err"; }
wait_until "$wait_bound" running || fail "whole run: not up after ${wait_bound} s: $(cat "$work/err")"
# A second copy on the same data folder is refused while the first runs.
second=0
env "${display_env[@]}" "$gridz" --data "$work/run" >"$work/second.out" 2>"$work/second.err" </dev/null || second=$?
[ "$second" -eq 2 ] && [ "$(wc -l <"$work/second.err")" -eq 1 ] && [ ! -s "$work/second.out" ] &&
    grep -q "^gridz: the game is already running with the data folder $work/run\$" "$work/second.err" ||
    fail "second copy: status $second: $(cat "$work/second.err" "$work/second.out")"
kill -TERM $pid
status=0
if ! wait_until "$wait_bound" gone $pid; then
    kill -9 $pid; fail "whole run: did not quit on SIGTERM"
else
    wait $pid || status=$?
    before=$failures
    [ "$status" -eq 0 ] || fail "whole run: status $status: $(cat "$work/err")"
    ! grep -q 'Sanitizer' "$work/err" || fail "whole run: $(cat "$work/err")"
    [ -s "$work/run/settings.db" ] || fail "whole run: no store written"
    [ "$failures" -ne "$before" ] || echo "ok: whole run quits cleanly on SIGTERM"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all command-line checks passed"
