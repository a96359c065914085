#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display, drives to the map while pause_keys.txt
# runs, then presses Escape (pause) and P (resume) with xdotool as a player would, and checks
# the screenshots: the map, the pause menu over it and the map again, none blank.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"
wait_for map_ready.png
find_window
xdotool mousemove --window "$window" 640 300
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
wait_for paused.png
xdotool key p

finish_game
for shot in map_ready.png paused.png resumed.png; do
  "$png_check" notblank "$shot"
done
echo "pause keys test passed"
