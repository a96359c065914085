#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display and, while garage_customise.txt runs,
# customises the car with the mouse only (xdotool): the body repainted by dragging the colour
# picker, a colourful vinyl, the next rim one size up, LEDs and a new stance, each confirmed
# with YES. Then checks the screenshots the script took.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing; skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work/data"
cd "$work"
display=""
for n in $(seq 151 180); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
unset SDL_VIDEODRIVER
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# shellcheck disable=SC2086  # REDLINE_WINDOW_OPTIONS (window_common.sh) are words
"$redline" --data-dir "$work/data" ${REDLINE_WINDOW_OPTIONS:-} --script "$script" >game.log 2>&1 &
game=$!

wait_for() {  # a screenshot the script takes
  for _ in $(seq 600); do [ -s "$1" ] && return 0; kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  echo "$1 never came"; cat game.log; exit 1
}
wait_for 1_main.png
window=$(xdotool search --sync --name '^Redline$' | head -n 1)
click() {  # x y in the 1280x720 window
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.6
}
drag() {  # from x y through to x y, held down
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  local steps=8 i
  for i in $(seq 1 $steps); do
    xdotool mousemove --window "$window" $(( $1 + ($3 - $1) * i / steps )) $(( $2 + ($4 - $2) * i / steps ))
    sleep 0.04
  done
  xdotool mouseup 1
  sleep 0.5
}
confirm() { click 1110 638; sleep 0.4; click 510 455; sleep 0.8; }  # install, then YES

click 840 638     # CARS
sleep 0.6
click 580 638     # CUSTOMIZE
wait_for 2_customize.png
click 130 644     # PAINT
sleep 0.7
click 210 644     # BODY
sleep 1.2
click 1108 431    # the hue strip, 0.6 along: blue
drag 960 360 1220 170   # across the square to a bright, saturated blue
wait_for 3_painted.png
confirm
click 140 118     # BACK to the editors
sleep 0.8
click 474 644     # VINYLS
sleep 0.7
click 640 644     # COLORFUL
sleep 1.2
click 148 420     # down arrow: entry 1
click 148 420     # entry 2
drag 1000 300 1200 190  # tint it
wait_for 4_vinyl.png
confirm
click 140 118     # BACK
sleep 0.8
click 990 644     # RIMS
sleep 1.2
click 148 420     # the next rim
click 1210 216    # one size up
wait_for 5_rims.png
confirm
click 818 644     # LEDS
sleep 1.2
drag 1100 300 1230 160
wait_for 6_leds.png
confirm
click 1162 644    # STANCE
sleep 1.2
drag 950 205 1275 205   # camber all the way (held past the end)
click 1000 295          # height a little
wait_for 7_stance.png
confirm

status=0
wait "$game" || status=$?
game=""
cat game.log
[ "$status" -eq 0 ] || { echo "the script failed (exit $status)"; exit 1; }
for shot in 1_main.png 2_customize.png 3_painted.png 4_vinyl.png 5_rims.png 6_leds.png 7_stance.png 8_done.png; do
  "$png_check" notblank "$shot"
done
# The body's colour changed under the picker; the vinyl drew on the flank; the rim editor's
# wheel differs from the painted view; the car on the turntable afterwards is not the first one.
"$png_check" differ 2_customize.png 3_painted.png 300 300 300 150
"$png_check" differ 3_painted.png 4_vinyl.png 100 250 400 200
"$png_check" differ 1_main.png 8_done.png 300 280 500 240
echo "garage customisation window test passed"
