#!/usr/bin/env bash
# What drawing a Time Trial ghost costs, from the game's own timing (--timing: each stage of a
# frame, waiting for the GPU after each): the see-through stage with the ghost beside the same
# session with ghosts switched off.
#
#   bench/ghost_timing_window.sh [RUNS] [LEVEL]   (default 3 runs, "Medium"; needs Xvfb and a built game)
#
# A first session drives Time Trial 0 at full throttle to finish it: its record. Every measured
# session starts from a copy of that save, sets the event back to its level and races it at
# 55 % throttle for 14 s, the ghost pulling away in view, under Xvfb at 1280x720 with
# LP_NUM_THREADS=2 and --uncapped; sessions alternate ghost on and off and each prints the game's
# timing line (averages over all its frames, the garage and the map's loading included).
# REDLINE_BIN measures another build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-3}"
level="${2:-Medium}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start() {  # $1: lines to run in the garage before driving
  printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall %sGraphics\n%b' "$level" "${1:-}"
  printf 'call DriveButton\ncall FreeModeButton\n'
  printf 'wait 5 until scene Freeroam\nwait 1 until grounded 1 1\nset int Cash 1000000\nset int ControlsHintDismissed 1\n'
}
{
  start
  printf 'goto TimeTrial0\nwait 0.5\nclick startEventButton\nclick acceptButton\nwait 5.5\ninput gas 1\nwait 20\n'
  printf 'expect active finishedParent true\n'
} >"$work/record.txt"
for mode in 0 1; do
  { start "set int TimeTrialLevel0 0\nset int GhostsOff $mode\n"
    printf 'goto TimeTrial0\nwait 0.5\nclick startEventButton\nclick acceptButton\nwait 5.5\n'
    printf 'input gas 0.55\nwait 14\n'; } >"$work/race$mode.txt"
done
run() {  # data dir, script, extra options
  xvfb-run -a -s "-screen 0 1280x720x24" env SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 "$bin" --uncapped \
    --data-dir "$1" --script "$2" "${@:3}" 2>&1
}
run "$work/recorded" "$work/record.txt" >"$work/record.log" || { echo "the record's run failed"; tail -3 "$work/record.log"; exit 1; }
echo "level $level"
for r in $(seq "$runs"); do
  for mode in 0 1; do
    rm -rf "$work/data" && cp -r "$work/recorded" "$work/data"
    line=$(run "$work/data" "$work/race$mode.txt" --timing | grep '^timing over' || echo "failed")
    echo "run $r, ghost $([ "$mode" = 0 ] && echo on || echo off), load $(cut -d' ' -f1 /proc/loadavg): $line"
  done
done
