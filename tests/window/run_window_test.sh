#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display, clicks through from the garage to the
# map with xdotool while garage_to_map.txt runs, and checks the screenshots it took: none is
# blank, and the car on the turntable changed colour with its stored body colour.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing; skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work/data"
cd "$work"
display=""
for n in $(seq 91 120); do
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

# Wait for the garage's first screenshot and the changed paint, then click like a player.
for _ in $(seq 600); do [ -s garage_blue.png ] && break; kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
[ -s garage_blue.png ] || { echo "the garage never showed"; cat game.log; exit 1; }
window=$(xdotool search --sync --name '^Redline$' | head -n 1)
click() {  # x y in the 1280x720 window
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.6
}
click 1110 638   # DRIVE
sleep 0.5        # the drive choice slides in
click 1090 300   # FREE MODE

status=0
wait "$game" || status=$?
game=""
cat game.log
[ "$status" -eq 0 ] || { echo "the script failed (exit $status)"; exit 1; }
for shot in garage.png garage_blue.png map.png; do
  "$png_check" notblank "$shot"
done
# The car sits in the middle of the garage view.
"$png_check" differ garage.png garage_blue.png 440 300 400 200
echo "window test passed"
