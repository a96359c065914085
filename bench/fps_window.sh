#!/usr/bin/env bash
# Frames per second of the real game window on Mesa's software renderer, for the garage, the map
# (free mode) and the city with traffic (traffic mode) at each graphics level.
#
#   bench/fps_window.sh [RUNS] [LEVELS]   (default 3 runs per case, levels "Low Medium High";
#                                          needs Xvfb and a built game)
#
# Each run starts the game under Xvfb at 1280x720 (on the first free display, or
# REDLINE_FPS_DISPLAY) with LP_NUM_THREADS=2 and --uncapped (the game otherwise paces itself to
# the display's rate, since Xvfb has no vsync), picks the level with the garage's own buttons,
# warms up for 60 frames, then reads the fps (wall clock over the last 60 frames) six times 60
# frames apart; a run reports the median of those six. Each row lists the runs, then their median
# and spread (lowest-highest). Set REDLINE_BIN to measure another build (one without --uncapped
# runs without it), REDLINE_FPS_ARGS to pass extra options (--timing prints each run's breakdown
# of the frame above its row), REDLINE_FPS_THREADS for another number of llvmpipe threads. With 0
# (all drawing on the game's own thread) each run instead reports the CPU milliseconds a frame:
# the game's CPU time over 360 frames after the warm-up, less that of the same start without
# them. CPU time is much steadier than frame rates on a busy machine, where other work takes
# turns on the cores. REDLINE_FPS_SCENES measures only some of "garage map city", or the garage
# with a customisation editor open: "paint" (the colour picker over the body) or "rims" (every
# rim model previewed on the car), or its maps menu ("maps").
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-3}"
levels="${2:-Low Medium High}"
threads="${REDLINE_FPS_THREADS:-2}"
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

display="${REDLINE_FPS_DISPLAY:-}"
if [ -z "$display" ]; then
  for n in $(seq 90 160); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
fi
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
uncapped=""
"$bin" --help 2>&1 | grep -q -- --uncapped && uncapped="--uncapped"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

measure() {
  printf 'frames 60\n'
  for _ in 1 2 3 4 5 6; do printf 'frames 60\nprint fps\n'; done
}

# The median and the range of the numbers on standard input.
summary() {
  sort -n | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %s, spread %s-%s", m, v[1], v[NR]
  }'
}

# CPU seconds (user + system) the game takes for a script.
cpu_seconds() {
  rm -rf "$work/data"
  ( DISPLAY="$display" LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy "$bin" $uncapped ${REDLINE_FPS_ARGS:-} \
      --data-dir "$work/data" --script "$1" >/dev/null 2>&1 || true
    times ) | sed -n 2p | awk '{
      split($1, u, "m"); split($2, s, "m")
      printf "%.3f", u[1] * 60 + u[2] + s[1] * 60 + s[2]
    }'
}

echo "uptime:$(uptime)"
for level in $levels; do
  for scene in ${REDLINE_FPS_SCENES:-garage map city}; do
    script="$work/$level-$scene.txt"
    {
      printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall %sGraphics\n' "$level"
      if [ "$scene" = map ]; then
        printf 'call DriveButton\ncall FreeModeButton\nwait 5 until scene Freeroam\ninput gas 1\n'
      elif [ "$scene" = maps ]; then
        printf 'call OpenCars\nwait 1\ncall OpenMaps\nwait 1\n'
      elif [ "$scene" = city ]; then
        printf 'call DriveButton\ncall TrafficModeButton\nwait 5 until scene Freeroam\ninput gas 0.5\n'
      elif [ "$scene" = paint ]; then
        printf 'call OpenCars\ncall OpenVisual\ncall OpenPaint\ncall OpenFullPaint\nwait 1.5\n'
      elif [ "$scene" = rims ]; then
        printf 'call OpenCars\ncall OpenVisual\ncall OpenRims\nwait 1.5\n'
      fi
      measure
    } >"$script"
    results=""
    if [ "$threads" = 0 ]; then
      head -n -12 "$script" >"$work/start.txt"  # the same start, without the measured frames
      for run in $(seq "$runs"); do
        whole=$(cpu_seconds "$script")
        start=$(cpu_seconds "$work/start.txt")
        results="$results $(awk -v a="$whole" -v b="$start" 'BEGIN {printf "%.1f", (a - b) * 1000 / 360}')"
      done
      echo "$level $scene (CPU ms a frame, one thread):$results; $(printf '%s\n' $results | summary)"
      continue
    fi
    for run in $(seq "$runs"); do
      rm -rf "$work/data"
      fps=$(DISPLAY="$display" LP_NUM_THREADS="$threads" SDL_AUDIODRIVER=dummy "$bin" $uncapped ${REDLINE_FPS_ARGS:-} \
              --data-dir "$work/data" --script "$script" 2>"$work/stderr" |
            sed -n 's/^fps=//p' | sort -n | sed -n '3,4p' | awk '{s += $1} END {printf "%.0f", s / 2}')
      results="$results $fps"
      # With --timing the game prints where the frames' time went.
      sed -n 's/^timing/  timing/p' "$work/stderr"
    done
    echo "$level $scene:$results; $(printf '%s\n' $results | summary)"
  done
done
echo "uptime:$(uptime)"
