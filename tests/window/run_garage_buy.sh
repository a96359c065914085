#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display and, while garage_buy.txt runs, buys a
# second car and an engine upgrade with the mouse only (xdotool): a drag round the car, CARS, the
# right arrow, BUY, YES, CONTINUE, UPGRADE, the engine's UPGRADE, then Escape back to the
# showroom. Then checks the screenshots the script took.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"

wait_for 1_main.png
find_window
# A drag across the empty screen turns the camera round the car.
drag 640 250 320 230 8
tell orbited
wait_for 1_orbit.png
click 840 638    # CARS
wait_for showroom
click 1202 360   # right arrow: the van
tell van
wait_for 2_showroom.png
click 1110 638   # BUY
wait_for 3_confirm.png
click 510 455    # YES, BUY
wait_for 4_celebration.png
click 640 630    # CONTINUE
click 840 638    # UPGRADE
wait_for upgrade_cards   # the camera has moved round and the cards have faded in
click 835 338    # the engine's UPGRADE
wait_for 5_upgrade.png
xdotool key --window "$window" Escape   # back to the showroom

finish_game
for shot in 1_main.png 1_orbit.png 2_showroom.png 3_confirm.png 4_celebration.png 5_upgrade.png; do
  "$png_check" notblank "$shot"
done
# The drag turned the view of the car; the confirmation sits over the showroom's middle; the upgrade cards over its right side.
"$png_check" differ 1_main.png 1_orbit.png 380 260 520 320
"$png_check" differ 2_showroom.png 3_confirm.png 340 220 600 280
"$png_check" differ 2_showroom.png 5_upgrade.png 640 260 600 400
echo "garage purchase window test passed"
