#!/usr/bin/env bash
# Starts the real game window on a private Xvfb display, drives to the map while pause_keys.txt
# runs, then presses Escape (pause) and P (resume) with xdotool as a player would, and checks
# the screenshots: the map, the pause menu over it and the map again, none blank.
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
waitfor() {
  for _ in $(seq 600); do [ -s "$1" ] && return 0; kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  echo "no $1"; cat game.log; exit 1
}
waitfor map_ready.png
window=$(xdotool search --sync --name '^Redline$' | head -n 1)
xdotool mousemove --window "$window" 640 300
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
waitfor paused.png
xdotool key p

status=0
wait "$game" || status=$?
game=""
cat game.log
[ "$status" -eq 0 ] || { echo "the script failed (exit $status)"; exit 1; }
for shot in map_ready.png paused.png resumed.png; do
  "$png_check" notblank "$shot"
done
echo "pause keys test passed"
