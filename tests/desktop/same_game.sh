# Sourced by the window tests that compare gridz's store with the simulator's (they set `sim` and
# `work`).
#   same_resumed_game MINE THEIRS [GRIDZ-SIM OPTION]...
# the next start on folder MINE resumes the game the next start on THEIRS resumes (board, score
# and every stored key), both read back by the simulator; the simulator's must have a board.
same_resumed_game() {
    local mine=$1 theirs=$2 store
    shift 2
    for store in "$mine" "$theirs"; do
        printf 'state\n' | "$sim" --data "$work/$store" "$@" >"$work/resumed-$store.json"
    done
    python3 - "$work" "$mine" "$theirs" <<'PY'
import json, sys
folder, mine, theirs = sys.argv[1:]
def state(name):
    with open(f"{folder}/resumed-{name}.json") as f:
        return json.loads(f.readline())
a, b = state(mine), state(theirs)
if not any(b["board"]):
    sys.exit("FAIL: the simulator's moves left an empty board; the test lost its point")
for field in ("board", "score_label", "store"):
    if a[field] != b[field]:
        sys.exit(f"FAIL: {field} at the next start differs from the simulator's after the same moves:\n"
                 f" gridz: {a[field]}\n sim:   {b[field]}")
PY
}
