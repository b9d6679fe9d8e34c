#!/usr/bin/env bash
# gridz's own window (no --frame) on Xvfb screens of a laptop, a desktop and a large monitor, with
# a window manager (openbox: title bars, full screen): the window opens wholly on the screen; made
# wider and then taller (and full screen, and back) it keeps the game's proportions with even
# plain bars, shows the simulator's picture in the game's rectangle, and a mouse drag lands where
# the pointer is. Usage: screens_test.sh GRIDZ GRIDZ_SIM [gridz option]...
set -euo pipefail
gridz=$1
sim=$2
gridz_args=("${@:3}")
work=$(mktemp -d)
pids=()
source "$(dirname "$0")/../support/own_children.sh"
cleanup() {
    signal_own_children TERM "${pids[@]}"
    # Only what this script started: a grandchild left by one of them must not hold the exit.
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "${KEEP_WORK:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "FAIL: $screen: $*"; exit 1; }
screen="setup"
source "$(dirname "$0")/../support/xvfb.sh"
for tool in Xvfb openbox xdotool xwininfo xprop import convert compare python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
game_args=(--clock 1700000000.123456 --video yes)

# The simulator's pictures of the same game: at rest, and after the piece is dragged to cell 44.
field() { python3 -c "import json,sys; d=json.loads(sys.stdin.readline()); print($1)" <"$work/first.json"; }
printf 'wait 3\nsnapshot %s\nstate\n' "$work/first.png" | "$sim" "${game_args[@]}" >"$work/first.json"
piece=$(field '"%d %d" % (d["tray"][0]["x"], d["tray"][0]["y"])')
cell44=$(field '"%d %d" % tuple(d["cells"][44])')
target="$cell44"  # a mouse holds the piece under the pointer
printf 'mouse\nwait 3\ndrag %s %s 8\nwait 3\nsnapshot %s\nstate\n' "$piece" "$target" "$work/placed.png" |
    "$sim" "${game_args[@]}" >"$work/placed.json"
python3 -c "import json,sys; sys.exit(0 if any(json.loads(open(sys.argv[1]).readline())['board']) else 1)" \
    "$work/placed.json" || { echo "FAIL: the simulator's drag placed nothing; the test lost its point"; exit 1; }

# Sets GX GY GW GH to the game's rectangle on the screen: what is not plain black inside the
# window (the bars must be plain black: the trim leaves nothing else).
game_rect() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage PNG24:"$work/shot.png"
    # The black border makes black what the trim takes away (it trims the corners' colour).
    read -r GW GH GX GY <<<"$(convert "$work/shot.png" -bordercolor black -border 1 -fuzz 2% -trim \
        -format '%w %h %X %Y' info: | tr -d '+')"
    GX=$((X + GX - 1)) GY=$((Y + GY - 1))
}

# Whether the window shows `reference` in a centred rectangle of the game's shape, bars even (one
# pixel apart at most) and plain. Leaves what it saw in WIDTH HEIGHT GX GY GW GH and rmse.
game_shows() {
    local reference=$1
    rmse=unmeasured
    window_geometry
    game_rect
    python3 - "$WIDTH" "$HEIGHT" "$((GX - X))" "$((GY - Y))" "$GW" "$GH" <<'PY2' || return 1
import sys
w, h, x, y, gw, gh = map(int, sys.argv[1:])
even = abs(x - (w - x - gw)) <= 1 and abs(y - (h - y - gh)) <= 1
fills = abs(gw - w) <= 1 or abs(gh - h) <= 1
shape = abs(gw / gh - 750 / 1334) <= 2.5 / min(gw, gh)
sys.exit(0 if even and fills and shape else 1)
PY2
    convert "$work/shot.png" -crop "${GW}x${GH}+$((GX - X))+$((GY - Y))" +repage "$work/game.png"
    rmse=$( (compare -metric RMSE -alpha off \( "$reference" -resize "${GW}x${GH}!" \) \
        "$work/game.png" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
    # 0.04: a game a third of its design size (a 268-pixel-wide window) is where the
    # rasterizer's bilinear minification and ImageMagick's resize of the reference differ most.
    python3 -c "import sys; sys.exit(0 if float('$rmse') <= 0.04 else 1)"
}

# Waits (bounded) until the window shows `reference` as game_shows checks it.
expect_game() {
    wait_until "$wait_bound" game_shows "$1" ||
        fail "$2: after ${wait_bound} s the window is ${WIDTH}x${HEIGHT}, game ${GW}x${GH} at +$((GX - X))+$((GY - Y)), RMSE $rmse; wanted the game centred between even plain bars, RMSE at most 0.04"
    echo "ok: $screen $2: window ${WIDTH}x${HEIGHT}, game ${GW}x${GH}, bars even and plain (RMSE $rmse)"
}

# X Y WIDTH HEIGHT of the drawing area, and the frame around it (FL FR FT FB).
window_geometry() {
    eval "$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/X=\1/p;
        s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/Y=\1/p; s/^ *Width: *\([0-9]*\)/WIDTH=\1/p;
        s/^ *Height: *\([0-9]*\)/HEIGHT=\1/p')"
    read -r FL FR FT FB <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    [ -n "${FB:-}" ] || { FL=0 FR=0 FT=0 FB=0; }
}

size_is() { window_geometry; [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]; }

# Waits (bounded) until the drawing area is `w`x`h`.
wait_size() {
    wait_until "$wait_bound" size_is "$1" "$2" ||
        fail "$3: after ${wait_bound} s the window is ${WIDTH}x${HEIGHT}, wanted $1x$2"
}

# How many times the game has switched full screen on or off (its debug log says each).
toggles() { cat "$work/gridz.out" "$work/gridz.err" | grep -c "full screen o[nf]" || true; }

# Gives the game's window the focus: the window manager is asked to activate it, bounded (it may
# not yet say it can), else the X server gives the focus.
focus_window() {
    timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null ||
        timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Presses `keys` in the game's window and waits (bounded) until it is WIDTHxHEIGHT. Under load a
# key pressed before the focus has arrived is lost; the key is pressed again only when the game has
# visibly not taken it (no full-screen switch in its log three seconds after the last press),
# never while a switch it took is still on its way to the window manager.
press_until_size() {
    local keys=$1 w=$2 h=$3 what=$4 start=$SECONDS before presses=0 pressed_at=-100
    before=$(toggles)
    until size_is "$w" "$h"; do
        if [ "$(toggles)" -eq "$before" ] && ((SECONDS - pressed_at >= 3)); then
            focus_window
            xdotool key "$keys"
            presses=$((presses + 1)) pressed_at=$SECONDS
        fi
        ((SECONDS - start < wait_bound)) ||
            fail "$what: after ${wait_bound} s the window is ${WIDTH}x${HEIGHT}, wanted ${w}x${h}; the game switched full screen $(($(toggles) - before)) time(s) for $presses press(es)"
        sleep 0.1
    done
}

manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# Whether gridz shows its window (in `window`); stops the test when gridz has ended.
window_shown() {
    window=$(xdotool search --onlyvisible --name '^Gridz$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return
    kill -0 $gridz_pid 2>/dev/null || fail "gridz exited: $(cat "$work/gridz.err")"
    return 1
}

# Design points (y up) to the screen, through the game's rectangle on it.
at() { read -r x y <<<"$1"; echo "$((GX + x * GW / 750)) $((GY + (1334 - y) * GH / 1334))"; }
source "$(dirname "$0")/mouse_drag.sh"

for screen in 1366x768 1920x1080 2560x1440; do
    sw=${screen%x*} sh=${screen#*x}
    xvfb_start "$screen" "$work" || fail "Xvfb did not start"
    pids+=("$xvfb_pid")
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wait_until "$wait_bound" manager_running || fail "openbox did not take the screen: $(cat "$work/openbox.log")"

    export XDG_CONFIG_HOME="$work/config-$screen"
    "$gridz" --verbose --data "$work/data-$screen" "${game_args[@]}" "${gridz_args[@]}" >"$work/gridz.out" 2>"$work/gridz.err" &
    gridz_pid=$!
    pids+=($gridz_pid)
    wait_until "$wait_bound" window_shown || fail "no gridz window after ${wait_bound} s"

    # Wholly on the screen, frame and title bar included, at the default size.
    expect_game "$work/first.png" "default size"
    [ $((X - FL)) -ge 0 ] && [ $((Y - FT)) -ge 0 ] && [ $((X + WIDTH + FR)) -le "$sw" ] &&
        [ $((Y + HEIGHT + FB)) -le "$sh" ] || fail "window ${WIDTH}x${HEIGHT}+$X+$Y (frame $FL $FR $FT $FB) is not wholly on the screen"
    echo "ok: $screen default window ${WIDTH}x${HEIGHT}+$X+$Y lies wholly on the screen"

    # Taller, then wider (where the drag goes); each keeps the game's shape with even bars.
    tall_w=$((sh * 35 / 100)) tall_h=$((sh * 80 / 100))
    xdotool windowsize "$window" $tall_w $tall_h
    wait_size $tall_w $tall_h "taller"
    expect_game "$work/first.png" "taller"
    wide_w=$((sw * 60 / 100)) wide_h=$((sh * 60 / 100))
    xdotool windowsize "$window" $wide_w $wide_h
    wait_size $wide_w $wide_h "wider"
    expect_game "$work/first.png" "wider"
    drag "$piece" "$target"
    expect_game "$work/placed.png" "after a drag in the wide window"

    # Full screen and back, by F11 and by Alt+Enter.
    for keys in F11 alt+Return; do
        press_until_size "$keys" "$sw" "$sh" "full screen by $keys"
        expect_game "$work/placed.png" "full screen by $keys"
        press_until_size "$keys" $wide_w $wide_h "back from full screen by $keys"
    done

    kill -TERM $gridz_pid
    wait_until "$wait_bound" gone $gridz_pid || fail "gridz still runs ${wait_bound} s after SIGTERM"
    wait $gridz_pid || fail "gridz exited with $?: $(cat "$work/gridz.err")"
    grep -q "^width=$wide_w$" "$XDG_CONFIG_HOME/gridz/window.conf" || fail "the window's size was not remembered"
    signal_own_children TERM "${pids[@]}"
    # Only what this script started: a grandchild left by one of them must not hold the exit.
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    pids=()
done
echo "all screens passed"
