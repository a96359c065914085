#!/usr/bin/env bash
# Microseconds a headless Freeroam frame costs while the car drives (null renderer, no window).
#
#   bench/headless_frame.sh [RUNS]      (default 5; needs a built game)
#
# Each run plays the same drive twice: a short one (600 frames) and a long one (6,600 frames), in
# traffic mode with the traffic about, at 0.6 throttle down the city's main avenue from its
# south end, put back there at rest every 300 frames (5 s) so the car is always driving between
# the towers. The difference in wall-clock time over the 6,000 extra frames is the cost of a
# frame, without start-up and loading. Each drive must end moving, or the run fails. Prints each
# run and the median. REDLINE_BIN measures another build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script() {  # frames of driving, in stretches of 300
  printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall DriveButton\ncall TrafficModeButton\nwait 5 until scene Freeroam\n'
  printf 'input gas 0.6\n'
  for _ in $(seq $(($1 / 300))); do printf 'teleport 2.5 0.05 -100 0\nframes 300\n'; done
  printf 'expect range speed 20 400\n'
}
script 600 >"$work/short.txt"
script 6600 >"$work/long.txt"

nanoseconds() {
  rm -rf "$work/data"
  local t0 t1
  t0=$(date +%s%N)
  "$bin" --headless --data-dir "$work/data" --script "$1" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $((t1 - t0))
}

echo "uptime:$(uptime)"
results=""
for _ in $(seq "$runs"); do
  short=$(nanoseconds "$work/short.txt")
  long=$(nanoseconds "$work/long.txt")
  results="$results $(awk -v a="$long" -v b="$short" 'BEGIN {printf "%.1f", (a - b) / 1000 / 6000}')"
done
median=$(printf '%s\n' $results | sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}')
echo "µs a frame:$results; median $median"
