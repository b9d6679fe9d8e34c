#!/bin/sh
# Two gridz-sim runs on one data folder at once: the second says the game is already running with
# that folder, exits with status 2 and writes nothing; the first goes on and its save is the one
# the next start finds. A run killed while it holds the folder does not block the next start.
# A run is kept alive by a snapshot into a named pipe, which blocks until the pipe is read.
set -eu
sim="$1"
work=$(mktemp -d)
holder=""
trap '[ -z "$holder" ] || kill -9 "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/gridz"
mkfifo "$work/hold"
printf 'state\nsnapshot %s\nquit\n' "$work/hold" >"$work/holding.sim"
printf 'state\n' >"$work/state.sim"

# Starts a run that holds the folder and waits (bounded) until its game is up.
start_holder() {
    "$sim" --data "$data" "$@" "$work/holding.sim" >"$work/holder.out" 2>"$work/holder.err" &
    holder=$!
    deadline=$(($(date +%s) + 30))  # wall time, not a count of tries: a loaded machine is slower
    until grep -q '"score_label"' "$work/holder.out" 2>/dev/null; do
        kill -0 "$holder" 2>/dev/null || fail "the first run ended early: $(cat "$work/holder.err")"
        [ "$(date +%s)" -lt "$deadline" ] || fail "the first run did not start in 30 s: $(cat "$work/holder.err")"
        sleep 0.05
    done
}

start_holder --set usaer_data_last_score=40 --set user_data_game_0_0=3
before=$(cksum <"$data/settings.db")
status=0
"$sim" --data "$data" --set usaer_data_last_score=999 --set user_data_game_9_9=7 "$work/state.sim" \
    >"$work/second.out" 2>"$work/second.err" || status=$?
[ "$status" -eq 2 ] || fail "the second run exited with $status, wanted 2"
[ "$(wc -l <"$work/second.err")" -eq 1 ] || fail "the second run's error is not one line: $(cat "$work/second.err")"
grep -q "already running with the data folder $data" "$work/second.err" ||
    fail "the second run does not say why: $(cat "$work/second.err")"
[ ! -s "$work/second.out" ] || fail "the second run printed a state"
[ "$(cksum <"$data/settings.db")" = "$before" ] || fail "the second run changed the store"
echo "ok: the second run is refused: $(cat "$work/second.err")"

cat "$work/hold" >/dev/null
wait "$holder" || fail "the first run exited with $?"
holder=""
"$sim" --data "$data" "$work/state.sim" >"$work/next.out"
grep -q '"usaer_data_last_score":40' "$work/next.out" || fail "the first run's save is gone: $(cat "$work/next.out")"
grep -q '"user_data_game_9_9":7' "$work/next.out" && fail "the second run's entry reached the store"
echo "ok: the next start finds the first run's save alone"

start_holder
kill -9 "$holder"
wait "$holder" 2>/dev/null || true
holder=""
"$sim" --data "$data" "$work/state.sim" >"$work/after-kill.out" 2>"$work/after-kill.err" ||
    fail "a killed run's folder is refused: $(cat "$work/after-kill.err")"
grep -q '"usaer_data_last_score":40' "$work/after-kill.out" || fail "the save is gone after the kill"
echo "ok: a killed run does not block the next start"
