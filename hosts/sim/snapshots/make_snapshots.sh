#!/usr/bin/env bash
# Writes the README's snapshots with gridz-sim: a fresh game, a clear running, the pause overlay
# the game-over overlay, every piece colour under a held piece and the completion preview.
# Usage: make_snapshots.sh GRIDZ_SIM OUT_DIR [WxH]   (frame size, default 750x1334)
# Positions come from a first `state` of each game, so the scripts follow the artwork's sizes.
set -euo pipefail
sim=$1
out=$2
frame=${3:-750x1334}
mkdir -p "$out"
clock=(--clock 1700000000.123456 --frame "$frame")

# A stored game: the bottom row full but for its last cell, a few cells above, tray of three.
progress=(--set usaer_data_last_score=128 --set user_data_best_score=342
  --set user_data_bottom_0=5 --set user_data_bottom_1=3 --set user_data_bottom_2=11)
for i in 0 1 2 3 4 5 6 7 8; do progress+=(--set "user_data_game_${i}_0=$(( i % 7 + 1 ))"); done
for cell in 0_1:2 1_1:2 0_2:6 5_1:9 6_1:9 9_3:4 9_4:4 8_4:11; do
  progress+=(--set "user_data_game_${cell%%:*}=${cell##*:}")
done

# The checkerboard: no 3 by 3 square fits, a single cell does; the tray holds both.
over=(--set usaer_data_last_score=57 --set user_data_best_score=57
  --set user_data_bottom_0=3 --set user_data_bottom_1=4 --set user_data_bottom_2=0)
for i in 0 1 2 3 4 5 6 7 8 9; do
  for j in 0 1 2 3 4 5 6 7 8 9; do
    if (( (i + j) % 2 == 0 )); then over+=(--set "user_data_game_${i}_${j}=$(( (i * 3 + j) % 11 + 1 ))"); fi
  done
done

# field STATE_JSON PYTHON_EXPRESSION: prints the expression over the parsed state `s`.
field() { python3 -c "import json,sys; s=json.loads(sys.argv[1]); print($2)" "$1"; }

echo "wait 1
snapshot $out/fresh_game.png" | "$sim" "${clock[@]}"

state=$(echo state | "$sim" "${clock[@]}" "${progress[@]}")
drag=$(field "$state" "'%g %g %g %g' % (s['tray'][1]['x'], s['tray'][1]['y'], s['cells'][90][0], s['cells'][90][1] - 150)")
echo "wait 1
drag $drag
wait 0.45
snapshot $out/clear_running.png" | "$sim" "${clock[@]}" "${progress[@]}"

pause=$(field "$state" "'%g %g' % tuple(s['buttons']['pause'])")
echo "wait 1
tap $pause
snapshot $out/pause_overlay.png" | "$sim" "${clock[@]}" "${progress[@]}"

state=$(echo state | "$sim" "${clock[@]}" "${over[@]}")
drag=$(field "$state" "'%g %g %g %g' % (s['tray'][0]['x'], s['tray'][0]['y'], s['cells'][10][0], s['cells'][10][1] - 150)")
echo "wait 1
drag $drag
wait 3.5
snapshot $out/game_over.png" | "$sim" "${clock[@]}" "${over[@]}"

# Every piece colour (types 2, 5, 1, 6, 4, 11, 3 show colours 1 to 7), one row each, and the left
# tray piece held over the empty right half of the board above its landing preview.
colours=(--set usaer_data_last_score=64 --set user_data_best_score=342
  --set user_data_bottom_0=2 --set user_data_bottom_1=8 --set user_data_bottom_2=9)
row=0
for type in 2 5 1 6 4 11 3; do
  for i in 0 1 2 3; do colours+=(--set "user_data_game_${i}_$((row + 1))=$type"); done
  row=$((row + 1))
done
state=$(echo state | "$sim" "${clock[@]}" "${colours[@]}")
hold=$(field "$state" "'%g %g\nmove %g %g' % (s['tray'][0]['x'], s['tray'][0]['y'], s['cells'][74][0], s['cells'][74][1] - 150)")
printf 'wait 1\ndown %s\nsnapshot %s\n' "$hold" "$out/piece_colours.png" | "$sim" "${clock[@]}" "${colours[@]}"

# The completion preview: the bottom row and the right column full but for their shared corner,
# the single cell held there; both lines light up in its colour before the drop.
preview=(--set usaer_data_last_score=128 --set user_data_best_score=342
  --set user_data_bottom_0=5 --set user_data_bottom_1=3 --set user_data_bottom_2=11)
for i in 0 1 2 3 4 5 6 7 8; do preview+=(--set "user_data_game_${i}_0=$(( i % 7 + 1 ))"); done
for j in 1 2 3 4 5 6 7 8 9; do preview+=(--set "user_data_game_9_${j}=$(( (j + 3) % 7 + 1 ))"); done
state=$(echo state | "$sim" "${clock[@]}" "${preview[@]}")
hold=$(field "$state" "'%g %g\nmove %g %g' % (s['tray'][1]['x'], s['tray'][1]['y'], s['cells'][90][0], s['cells'][90][1] - 150)")
printf 'wait 1\ndown %s\nsnapshot %s\n' "$hold" "$out/completion_preview.png" | "$sim" "${clock[@]}" "${preview[@]}"
