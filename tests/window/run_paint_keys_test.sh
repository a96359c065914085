#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display while paint_keys.txt runs, and paints
# the test car's body with the keyboard alone through xdotool: the arrow keys and Enter through
# the garage's menus, the colour picker's strip and square moved by the arrows with Shift, the
# install button and its confirmation. Then checks the screenshots are not blank.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"
wait_for 1_garage.png
find_window
xdotool mousemove --window "$window" 640 360
xdotool windowfocus --sync "$window" 2>/dev/null || true
press Left Return
wait_for showroom
press Left Left Return
wait_for editors
press Return
wait_for paint
press Return
wait_for 2_editor.png
press Up Up
press shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right
press shift+Left shift+Left shift+Left shift+Left
press Up Return
press shift+Up shift+Up shift+Up shift+Up shift+Up shift+Up shift+Up
press shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right
press Return Down Down Down Return
wait_for question
press Return
status=0
wait "$game" || status=$?
game=""
cat game.log
[ "$status" -eq 0 ] || { echo "the script failed (exit $status)"; exit 1; }
for shot in 1_garage.png 2_editor.png 3_painted.png; do
  "$png_check" notblank "$shot"
done
echo "paint keys test passed"
