#!/usr/bin/env bash
# Frames per second of the game window in a Time Trial raced against its ghost, beside the same
# run with ghosts switched off: what drawing the see-through car costs.
#
#   bench/ghost_fps_window.sh [RUNS] [LEVEL]   (default 3 runs, "Medium"; needs Xvfb and a built game)
#
# Each run starts the game under Xvfb at 1280x720 with LP_NUM_THREADS=2 and --uncapped: Time
# Trial 0 is driven once at full throttle (its record), then, at the same level, again at 55 %
# throttle, so the ghost pulls away ahead of the car in view; from 0.5 s after GO! eight fps
# readings 20 frames apart. Runs alternate ghost on and off; each prints the median of its eight.
# REDLINE_BIN measures another build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-3}"
level="${2:-Medium}"
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/xvfb.sh"
start_xvfb
script() {  # $1: 1 with ghosts off
  printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall %sGraphics\ncall DriveButton\ncall FreeModeButton\n' "$level"
  printf 'wait 5 until scene Freeroam\nwait 1 until grounded 1 1\nset int Cash 1000000\nset int ControlsHintDismissed 1\n'
  printf 'goto TimeTrial0\nwait 0.5\nclick startEventButton\nclick acceptButton\nwait 5.5\ninput gas 1\nwait 20\n'
  printf 'input gas 0\nexpect active finishedParent true\nwait 7\nclick eventFinishedContinueButton\nwait 1\n'
  printf 'set int TimeTrialLevel0 0\nset int GhostsOff %s\ncall RestartFull\nwait 1\nwait 5 until scene Freeroam\n' "$1"
  printf 'wait 1 until grounded 1 1\ngoto TimeTrial0\nwait 0.5\nclick startEventButton\nclick acceptButton\nwait 5.5\n'
  printf 'input gas 0.55\nwait 0.5\n'
  for _ in 1 2 3 4 5 6 7 8; do printf 'frames 20\nprint fps\n'; done
}
script 0 >"$work/on.txt"
script 1 >"$work/off.txt"
median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "level $level, load $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq "$runs"); do
  for mode in on off; do
    rm -rf "$work/data"
    DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 "$bin" --uncapped --data-dir "$work/data" \
      --script "$work/$mode.txt" >"$work/out.txt" 2>/dev/null || { echo "run $r ($mode) failed"; continue; }
    echo "run $r, ghost $mode: $(sed -n 's/^fps=//p' "$work/out.txt" | median) fps"
  done
done
