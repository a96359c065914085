#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display while event_keys.txt runs a level-0
# Time Trial, and answers its entry panel, bet page and result panel with Enter through
# xdotool; then checks the screenshots are not blank.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"
wait_for entry.png
find_window
xdotool mousemove --window "$window" 640 700
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Each screen's first press acts on its main button: START, ACCEPT, CONTINUE.
press Return
wait_for bet.png
press Return
wait_for result.png
press Return
# Then drive off with W held, as the script waits for the car to move.
xdotool keydown --window "$window" w
status=0
wait "$game" || status=$?
game=""
xdotool keyup w 2>/dev/null || true
cat game.log
[ "$status" -eq 0 ] || { echo "the script failed (exit $status)"; exit 1; }
for shot in entry.png bet.png running.png result.png; do
  "$png_check" notblank "$shot"
done
echo "event keys test passed"
