#!/usr/bin/env bash
# Runs race_grid.txt in the real game window on a private Xvfb display (no clicks from outside):
# the player's van, painted magenta in the garage, on the circuit's grid. Then checks the
# screenshots: each shows something, and the van's magenta is where the van stands in the
# camera's view and not on the track beside it.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"
finish_game
for shot in garage_van.png race_grid_dolly.png race_grid.png; do
  "$png_check" notblank "$shot"
done
magenta=(255 0 255)
# The dolly camera's first view: the van on its slot, right of the middle, the grid's
# black car (an opponent) at the left.
"$png_check" colour race_grid_dolly.png "${magenta[@]}" 700 200 400 320 20 100
"$png_check" colour race_grid_dolly.png "${magenta[@]}" 0 330 400 200 0 1
# From behind, the van in the middle of the picture; grass and track at its left.
"$png_check" colour race_grid.png "${magenta[@]}" 500 280 300 300 40 100
"$png_check" colour race_grid.png "${magenta[@]}" 0 330 440 200 0 1
echo "race grid window test passed"
