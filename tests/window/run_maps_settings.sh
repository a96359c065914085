#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display and, while maps_settings.txt runs, uses
# the mouse only (xdotool): CARS, MAPS, a swipe along the list, a press on the centred card, YES,
# CONTINUE, BACK, SETTINGS, drags of the camera-distance, volume and camera-shake sliders, EXIT
# GAME, STAY and the settings' close cross. Then checks the screenshots the script took.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"

wait_for 1_garage.png
find_window
click 840 638    # CARS
wait_for showroom
click 840 548    # MAPS
wait_for 2_maps.png
drag 900 330 450 330     # a swipe to the left: the circuit comes to the middle
click 640 330    # the centred card
wait_for 3_unlock.png
click 510 455    # YES, UNLOCK
wait_for 4_unlocked.png
click 640 630    # CONTINUE
click 140 118    # BACK to the showroom
wait_for s1_showroom.png
click 140 118    # SETTINGS
wait_for settings
drag 800 462 400 462     # camera distance, past its left end
tell camera_near
wait_for 5_settings.png
drag 800 462 1250 462    # camera distance, past its right end
drag 800 566 400 566     # volume, past its left end
drag 800 514 400 514     # camera shake, past its left end
tell sliders_dragged
click 1120 632   # EXIT GAME
wait_for 6_exit.png
click 770 430    # STAY
click 1180 130   # the settings' close cross

finish_game
for shot in 1_garage.png 2_maps.png 3_unlock.png 4_unlocked.png 5_settings.png 6_exit.png; do
  "$png_check" notblank "$shot"
done
# The maps list replaced the garage; the confirmation and the exit prompt sit over the middle.
"$png_check" differ 1_garage.png 2_maps.png 440 230 400 340
"$png_check" differ 2_maps.png 3_unlock.png 340 220 600 280
"$png_check" differ 5_settings.png 6_exit.png 360 240 560 240
echo "maps and settings window test passed"
