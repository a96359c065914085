#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display and, while garage_buy.txt runs, buys a
# second car and an engine upgrade with the mouse only (xdotool): a drag round the car, CARS, the
# right arrow, BUY, YES, CONTINUE, UPGRADE, the engine's UPGRADE, then Escape back to the
# showroom. Then checks the screenshots the script took.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing; skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work/data"
cd "$work"
display=""
for n in $(seq 121 150); do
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

"$redline" --data-dir "$work/data" --script "$script" >game.log 2>&1 &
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
# A drag across the empty screen turns the camera round the car.
xdotool mousemove --window "$window" 640 250 mousedown 1
for x in 600 560 520 480 440 400 360 320; do xdotool mousemove --window "$window" "$x" 230; sleep 0.05; done
xdotool mouseup 1
wait_for 1_orbit.png
click 840 638    # CARS
sleep 0.5
click 1202 360   # right arrow: the van
wait_for 2_showroom.png
click 1110 638   # BUY
wait_for 3_confirm.png
click 510 455    # YES, BUY
wait_for 4_celebration.png
click 640 630    # CONTINUE
click 840 638    # UPGRADE
sleep 1.2        # the camera moves round and the cards fade in
click 835 338    # the engine's UPGRADE
wait_for 5_upgrade.png
xdotool key --window "$window" Escape   # back to the showroom

status=0
wait "$game" || status=$?
game=""
cat game.log
[ "$status" -eq 0 ] || { echo "the script failed (exit $status)"; exit 1; }
for shot in 1_main.png 1_orbit.png 2_showroom.png 3_confirm.png 4_celebration.png 5_upgrade.png; do
  "$png_check" notblank "$shot"
done
# The drag turned the view of the car; the confirmation sits over the showroom's middle; the upgrade cards over its right side.
"$png_check" differ 1_main.png 1_orbit.png 380 260 520 320
"$png_check" differ 2_showroom.png 3_confirm.png 340 220 600 280
"$png_check" differ 2_showroom.png 5_upgrade.png 640 260 600 400
echo "garage purchase window test passed"
