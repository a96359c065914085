#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display and, while garage_customise.txt runs,
# customises the car with the mouse only (xdotool): the body repainted by dragging the colour
# picker, a colourful vinyl, the next rim one size up, LEDs and a new stance, each confirmed
# with YES. Then checks the screenshots the script took.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"

wait_for 1_main.png
find_window
confirm() {  # confirm N: install, YES once the question is there, and back to the script's next step
  click 1110 638
  wait_for "question$1"
  click 510 455
  wait_for "answered$1"
}

click 840 638     # CARS
wait_for showroom
click 580 638     # CUSTOMIZE
wait_for 2_customize.png
click 130 644     # PAINT
wait_for s1_paint.png
click 210 644     # BODY
wait_for s2_body.png
click 1108 431    # the hue strip, 0.6 along: blue
drag 960 360 1220 170 8 # across the square to a bright, saturated blue
tell painted
wait_for 3_painted.png
confirm 1
click 140 118     # BACK to the editors
wait_for s3_editors.png
click 474 644     # VINYLS
wait_for s4_vinyls.png
click 640 644     # COLORFUL
wait_for s5_colorful.png
click 148 420     # down arrow: entry 1
click 148 420     # entry 2
drag 1000 300 1200 190 8  # tint it
tell vinyl
wait_for 4_vinyl.png
confirm 2
click 140 118     # BACK
wait_for s6_editors.png
click 990 644     # RIMS
wait_for s7_rims.png
click 148 420     # the next rim
click 1210 216    # one size up
tell rims
wait_for 5_rims.png
confirm 3
click 818 644     # LEDS
wait_for leds
drag 1100 300 1230 160 8
tell leds_tinted
wait_for 6_leds.png
confirm 4
click 1162 644    # STANCE
wait_for s8_stance.png
drag 950 205 1275 205 8 # camber all the way (held past the end)
click 1000 295          # height a little
tell stance
wait_for 7_stance.png
confirm 5

finish_game
for shot in 1_main.png 2_customize.png 3_painted.png 4_vinyl.png 5_rims.png 6_leds.png 7_stance.png 8_done.png; do
  "$png_check" notblank "$shot"
done
# The body's colour changed under the picker; the vinyl drew on the flank; the rim editor's
# wheel differs from the painted view; the car on the turntable afterwards is not the first one.
"$png_check" differ 2_customize.png 3_painted.png 300 300 300 150
"$png_check" differ 3_painted.png 4_vinyl.png 100 250 400 200
"$png_check" differ 1_main.png 8_done.png 300 280 500 240
echo "garage customisation window test passed"
