#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display, clicks through from the garage to the
# map with xdotool while garage_to_map.txt runs, and checks the screenshots it took: none is
# blank, and the car on the turntable changed colour with its stored body colour.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"

# Wait for the garage's first screenshot and the changed paint, then click like a player.
wait_for garage_blue.png
find_window
click 1110 638   # DRIVE
wait_for drive_choice   # the drive choice has slid in
click 1090 300   # FREE MODE

finish_game
if [[ " ${REDLINE_WINDOW_OPTIONS:-} " == *" --gles "* ]]; then
  grep -qx "gles=1" game.log || { echo "asked for OpenGL ES, but the window drew on desktop GL"; exit 1; }
fi
for shot in garage.png garage_blue.png map.png; do
  "$png_check" notblank "$shot"
done
# The car sits in the middle of the garage view.
"$png_check" differ garage.png garage_blue.png 440 300 400 200
echo "window test passed"
