#!/usr/bin/env bash
# Frames per second of the real game window on Mesa's software renderer, for the garage, the map
# (free mode) and the city with traffic (traffic mode) at each graphics level.
#
#   bench/fps_window.sh [RUNS]        (default 3 runs per case; needs Xvfb and a built game)
#
# Each run starts the game under Xvfb at 1280x720 with LP_NUM_THREADS=2 and --uncapped (the game
# otherwise paces itself to the display's rate, since Xvfb has no vsync), picks the level with the
# garage's own buttons, warms up for 60 frames, then reads the fps (wall clock over the last 60
# frames) six times 60 frames apart; a run reports the median of those six. Set REDLINE_BIN to
# measure another build, REDLINE_FPS_ARGS to pass extra options (--timing prints each run's
# breakdown of the frame above its row), REDLINE_FPS_SCENES to measure only some of
# "garage map city" (or "maps", the garage's maps menu), REDLINE_FPS_DISPLAY to use another X
# display than :97 (when another measurement holds it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-3}"
work="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

display="${REDLINE_FPS_DISPLAY:-:97}"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

measure() {
  printf 'frames 60\n'
  for _ in 1 2 3 4 5 6; do printf 'frames 60\nprint fps\n'; done
}

for level in Low Medium High; do
  for scene in ${REDLINE_FPS_SCENES:-garage map city}; do
    script="$work/$level-$scene.txt"
    {
      printf 'call PrivacyPolicyAccept\ncall %sGraphics\n' "$level"
      if [ "$scene" = map ]; then
        printf 'call DriveButton\ncall FreeModeButton\nwait 5 until scene Freeroam\ninput gas 1\n'
      elif [ "$scene" = maps ]; then
        printf 'call OpenCars\nwait 1\ncall OpenMaps\nwait 1\n'
      elif [ "$scene" = city ]; then
        printf 'call DriveButton\ncall TrafficModeButton\nwait 5 until scene Freeroam\ninput gas 0.5\n'
      fi
      measure
    } >"$script"
    results=""
    for run in $(seq "$runs"); do
      rm -rf "$work/data"
      fps=$(DISPLAY="$display" LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy "$bin" --uncapped ${REDLINE_FPS_ARGS:-} \
              --data-dir "$work/data" --script "$script" 2>"$work/stderr" |
            sed -n 's/^fps=//p' | sort -n | sed -n '3,4p' | awk '{s += $1} END {printf "%.0f", s / 2}')
      results="$results $fps"
      # With --timing the game prints where the frames' time went.
      sed -n 's/^timing/  timing/p' "$work/stderr"
    done
    echo "$level $scene:$results"
  done
done
