#!/usr/bin/env bash
# Every line gridz writes shows control bytes from outside as \xHH: its own "gridz:" lines (a bad
# option, an unusable data folder) and the engine's log lines (the store moving a damaged file
# aside names its path), so a folder name holding an escape sequence cannot drive the terminal.
# Usage: log_lines_test.sh GRIDZ
set -uo pipefail
gridz=$1
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
source "$(dirname "$0")/../support/wait_until.sh"

esc=$'\e'
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
    XDG_CONFIG_HOME="$work/config")

# shows_escaped NAME LINE-PATTERN: stderr has no raw control byte but its newlines, and a line
# matching LINE-PATTERN (a fixed text).
shows_escaped() {
    if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$work/err"; then
        fail "$1: a raw control byte reached stderr: $(od -c "$work/err" | head -5)"
    elif ! grep -qF -- "$2" "$work/err"; then
        fail "$1: no line with '$2': $(cat -v "$work/err")"
    else
        echo "ok: $1: $(grep -F -- "$2" "$work/err")"
    fi
}

"${no_display[@]}" "$gridz" "--${esc}[2Jwipe" >/dev/null 2>"$work/err"
shows_escaped "a bad option" 'gridz: unknown option "--\x1b[2Jwipe"'

folder="$work/title${esc}]0;owned"$'\a'
touch "$folder"
"${no_display[@]}" "$gridz" --data "$folder" >/dev/null 2>"$work/err"
shows_escaped "a data folder that is a file" "gridz: cannot use the data folder $work/title\\x1b]0;owned\\x07"

# A damaged store in such a folder: moved aside, with a log line naming both paths.
folder="$work/red${esc}[31m"
mkdir -p "$folder" && chmod 700 "$folder"
printf 'not a database, not at all, and long enough to be read as one' >"$folder/settings.db"
"${no_display[@]}" "$gridz" --data "$folder" --clock 1700000000.5 >/dev/null 2>"$work/err" &
pid=$!
moved() { [ -e "$folder/settings.db.corrupt-1" ] && grep -q 'corrupt-1' "$work/err"; }
wait_until "$wait_bound" moved || fail "the damaged store was not moved aside: $(cat -v "$work/err")"
kill -TERM $pid
wait_until "$wait_bound" eval '! kill -0 $pid 2>/dev/null' || fail "gridz did not close on SIGTERM"
wait $pid 2>/dev/null
pid=""
shows_escaped "the store's line about a damaged file" "$work/red\\x1b[31m/settings.db"

[ "$failures" -eq 0 ] || exit 1
