#!/usr/bin/env bash
# Frames per second of the real game window during a Time Trial beside free roam at the same
# place, and how long a course takes to start in the window.
#
#   bench/event_fps_window.sh [RUNS] [LEVEL] [EVENT]   (default 3 runs, "Medium", "TimeTrial1";
#                                                      needs Xvfb and a built game)
#
# Each run starts the game under Xvfb at 1280x720 with LP_NUM_THREADS=2 and --uncapped, sets the
# graphics level with the garage's button, drives to the event's marker and stands there facing
# its way: six fps readings 60 frames apart in free roam, then the event is accepted and, once the
# car is the player's at GO!, six readings with the course, its checkpoint gate, the dashboard
# and the timer running. A run reports the median of each six, and the fps over the 60 frames
# that hold the start's set-up (half a second either side of it): a slow set-up shows there.
# REDLINE_BIN measures another build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-3}"
level="${2:-Medium}"
event="${3:-TimeTrial1}"
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/xvfb.sh"
start_xvfb
readings() { for _ in 1 2 3 4 5 6; do printf 'frames 60\nprint fps\n'; done; }
{
  printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall %sGraphics\ncall DriveButton\ncall FreeModeButton\n' "$level"
  printf 'wait 5 until scene Freeroam\nwait 1 until grounded 1 1\nset int Cash 1000000\n'
  printf 'goto %s\nframes 60\n' "$event"
  readings
  printf 'click startEventButton\nprint fps\nclick acceptButton\nwait 1.5\nprint fps\nwait 5\nframes 60\n'
  readings
} >"$work/script.txt"
median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "level $level, $event, load $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq "$runs"); do
  rm -rf "$work/data"
  DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 "$bin" --uncapped --data-dir "$work/data" \
    --script "$work/script.txt" >"$work/out.txt" 2>/dev/null || { echo "run $r failed"; continue; }
  fps=($(sed -n 's/^fps=//p' "$work/out.txt"))
  free=$(printf '%s\n' "${fps[@]:0:6}" | median)
  during=$(printf '%s\n' "${fps[@]:8:6}" | median)
  echo "run $r: free roam $free fps, over the set-up ${fps[7]} fps, during the event $during fps ($(awk -v a="$during" -v b="$free" 'BEGIN {printf "%+.1f%%", (a - b) * 100 / b}'))"
done
