#!/usr/bin/env bash
# Frames per second of the real game window on Mesa's software renderer, for the garage, the map
# (free mode), the city with traffic (traffic mode) and the circuit race's first ten seconds after
# green, at each graphics level; then the CPU the game takes at the 60 fps cap in an idle garage
# and on a paused map.
#
#   bench/fps_window.sh [RUNS] [LEVELS]   (default 3 runs per case, levels "Low Medium High";
#                                          needs Xvfb and a built game)
#
# Each run starts the game under Xvfb at 1280x720 (on the first free display, or
# REDLINE_FPS_DISPLAY) with LP_NUM_THREADS=2 and --uncapped (the game otherwise paces itself to
# the display's rate, since Xvfb has no vsync), picks the level with the garage's own buttons,
# warms up for 60 frames, then plays a stretch of frames (360 in the garage, the map and the
# city; 600, ten seconds of game time, in the race from the moment its cars move) and reports
# the frames over the wall time of the whole stretch: the `fps` readings taken every 60 frames
# tile the stretch, so frames / sum(60 / fps) is that figure exactly and a stall weighs in with
# its full length. The race's row also gives its slowest 60 frames in brackets. In the garage a
# finger swings the camera round the car to and fro all the while, so that every frame is drawn. Each row lists
# the runs, then their median and spread (lowest-highest).
#
# The CPU rows run the game as a player would (no --uncapped, so at the 60 fps cap) and report
# the cores it uses (user + system time over wall time) for 15 s of an idle garage and of the map
# paused by its pause button, less the same start without those seconds. REDLINE_FPS_CPU=0 skips
# them, REDLINE_FPS_CPU=only measures only them. With REDLINE_FPS_THREADS=0 (all drawing on the
# game's own thread) each run instead reports the CPU milliseconds a frame of the stretch.
#
# Set REDLINE_BIN to measure another build (one without --uncapped runs without it),
# REDLINE_FPS_ARGS to pass extra options (--timing prints each run's breakdown of the frame
# above its row), REDLINE_FPS_THREADS for another number of llvmpipe threads, REDLINE_FPS_SCENES
# to measure only some of "garage map city race", or the garage with a customisation editor
# open: "paint" (the colour picker over the body) or "rims" (every rim model previewed on the
# car), or its maps menu ("maps"). REDLINE_FPS_SHOTS=DIR saves a screenshot of each scene and
# level (from the first run) there.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-3}"
levels="${2:-Low Medium High}"
threads="${REDLINE_FPS_THREADS:-2}"
cpu="${REDLINE_FPS_CPU:-1}"
shots="${REDLINE_FPS_SHOTS:-}"
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
[ -n "$shots" ] && mkdir -p "$shots"

uncapped=""
"$bin" --help 2>&1 | grep -q -- --uncapped && uncapped="--uncapped"
display="${REDLINE_FPS_DISPLAY:-}"
source "$(dirname "$0")/xvfb.sh"
start_xvfb

# The way from the garage into each scene, after the level is chosen.
start_of() {
  case "$1" in
    map) printf 'call DriveButton\ncall FreeModeButton\nwait 5 until scene Freeroam\ninput gas 1\n' ;;
    pausedmap) printf 'call DriveButton\ncall FreeModeButton\nwait 5 until scene Freeroam\ninput gas 1\nwait 2\ncall PauseGame\nwait 1\n' ;;
    maps) printf 'call OpenCars\nwait 1\ncall OpenMaps\nwait 1\n' ;;
    city) printf 'call DriveButton\ncall TrafficModeButton\nwait 5 until scene Freeroam\ninput gas 0.5\n' ;;
    paint) printf 'call OpenCars\ncall OpenVisual\ncall OpenPaint\ncall OpenFullPaint\nwait 1.5\n' ;;
    rims) printf 'call OpenCars\ncall OpenVisual\ncall OpenRims\nwait 1.5\n' ;;
    race)
      # The race card unlocked with the garage's own buttons, then the lights; the computer drives
      # the player's car too, so every car leaves the grid at green.
      printf 'frames 2\nclick carsButton\nwait 1\nclick openMapsMenuButton\nwait 0.5\n'
      printf 'click rightMapArrow\nframes 3\nset int Cash 40000\n'
      printf 'click mapCard030\nclick confirmYesButton\nclick closeMapUnlockedButton\nclick nextMapButton\n'
      printf 'wait 10 until scene RaceTrack\ncall AiDrivesPlayerCar\nwait 30 until speed 1 400\n'
      ;;
  esac
}

# The median and the range of the numbers on standard input.
summary() {
  sort -n | awk '{v[NR] = $1} END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %s, spread %s-%s", m, v[1], v[NR]
  }'
}

# CPU seconds (user + system) and wall seconds the game takes for a script, as "cpu wall".
cpu_and_wall() {
  local extra="$2" t0 t1
  rm -rf "$work/data"
  t0=$(date +%s.%N)
  local c
  c=$( ( DISPLAY="$display" LP_NUM_THREADS="$threads" SDL_AUDIODRIVER=dummy "$bin" $extra ${REDLINE_FPS_ARGS:-} \
      --data-dir "$work/data" --script "$1" >/dev/null 2>&1 || true
    times ) | sed -n 2p | awk '{
      split($1, u, "m"); split($2, s, "m")
      printf "%.3f", u[1] * 60 + u[2] + s[1] * 60 + s[2]
    }')
  t1=$(date +%s.%N)
  awk -v c="$c" -v a="$t0" -v b="$t1" 'BEGIN {printf "%s %.3f\n", c, b - a}'
}

echo "uptime:$(uptime)"
if [ "$cpu" != only ]; then
  for level in $levels; do
    for scene in ${REDLINE_FPS_SCENES:-garage map city race}; do
      script="$work/$level-$scene.txt"
      stretch=6
      [ "$scene" = race ] && stretch=10
      {
        printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall %sGraphics\n' "$level"
        start_of "$scene"
        [ "$scene" = race ] || printf 'frames 60\n'
      } >"$work/start.txt"
      {
        cat "$work/start.txt"
        # In the garage the player swings the camera round the car to and fro (a still garage is
        # shown from its kept picture; the CPU rows measure that).
        [ "$scene" = garage ] && printf 'touch 1 down 0.5 0.4\nframes 2\n'
        for i in $(seq "$stretch"); do
          [ "$scene" = garage ] && printf 'touch 1 move %s 0.4\n' "$([ $((i % 2)) = 1 ] && echo 0.62 || echo 0.38)"
          printf 'frames 60\nprint fps\n'
        done
        if [ -n "$shots" ]; then printf 'screenshot %s\n' "$work/shot.png"; fi
      } >"$script"
      results=""
      slowest=""
      if [ "$threads" = 0 ]; then
        # All drawing on the game's own thread: CPU milliseconds a frame over the stretch, less
        # the same start without it (much steadier than frame rates on a busy machine).
        for run in $(seq "$runs"); do
          read -r whole _ < <(cpu_and_wall "$script" "$uncapped")
          read -r start _ < <(cpu_and_wall "$work/start.txt" "$uncapped")
          results="$results $(awk -v a="$whole" -v b="$start" -v n="$((stretch * 60))" 'BEGIN {printf "%.1f", (a - b) * 1000 / n}')"
        done
        echo "$level $scene (CPU ms a frame, one thread):$results; $(printf '%s\n' $results | summary)"
        continue
      fi
      for run in $(seq "$runs"); do
        rm -rf "$work/data" "$work/shot.png"
        DISPLAY="$display" LP_NUM_THREADS="$threads" SDL_AUDIODRIVER=dummy "$bin" $uncapped ${REDLINE_FPS_ARGS:-} \
          --data-dir "$work/data" --script "$script" 2>"$work/stderr" | sed -n 's/^fps=//p' >"$work/fps" || true
        fps=$(awk '$1 > 0 {n++; t += 60 / $1} END {if (n) printf "%.0f", n * 60 / t; else print "failed"}' "$work/fps")
        results="$results $fps"
        slowest="$slowest $(sort -n "$work/fps" | head -1 | awk '{printf "%.0f", $1}')"
        if [ -n "$shots" ] && [ "$run" = 1 ] && [ -f "$work/shot.png" ]; then cp "$work/shot.png" "$shots/$level-$scene.png"; fi
        # With --timing the game prints where the frames' time went.
        sed -n 's/^timing/  timing/p' "$work/stderr"
      done
      if [ "$scene" = race ]; then
        echo "$level $scene:$results (slowest 60 frames:$slowest); $(printf '%s\n' $results | summary)"
      else
        echo "$level $scene:$results; $(printf '%s\n' $results | summary)"
      fi
    done
  done
fi

if [ "$cpu" != 0 ]; then
  for level in $levels; do
    for scene in garage pausedmap; do
      {
        printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall %sGraphics\n' "$level"
        start_of "$scene"
        printf 'wait 2\n'
      } >"$work/start.txt"
      { cat "$work/start.txt"; printf 'wait 15\n'; } >"$work/whole.txt"
      results=""
      for run in $(seq "$runs"); do
        read -r c1 w1 < <(cpu_and_wall "$work/whole.txt" "")
        read -r c0 w0 < <(cpu_and_wall "$work/start.txt" "")
        results="$results $(awk -v a="$c1" -v b="$c0" -v x="$w1" -v y="$w0" 'BEGIN {printf "%.2f", (a - b) / (x - y)}')"
      done
      echo "$level $scene at the 60 fps cap (cores):$results; $(printf '%s\n' $results | summary)"
    done
  done
fi
echo "uptime:$(uptime)"
