#!/usr/bin/env bash
# Microseconds a headless Freeroam frame costs while the car drives (null renderer, no window).
#
#   bench/headless_frame.sh [RUNS]      (default 5; needs a built game)
#
# Each run plays the same drive twice: a short one (600 frames of driving) and a long one (6,600
# frames: full throttle, then laps of the skid pad with the wheel turned); the difference in
# wall-clock time over the 6,000 extra frames is the cost of a frame, without start-up and
# loading. Prints each run and the median. REDLINE_BIN measures another build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
runs="${1:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script() {  # frames of driving after the first 600
  printf 'call PrivacyPolicyAccept\ncall DriveButton\ncall FreeModeButton\nwait 5 until scene Freeroam\n'
  printf 'input gas 1\nframes 600\n'
  if [ "$1" -gt 0 ]; then printf 'input steer 0.4\nframes %d\n' "$1"; fi
}
script 0 >"$work/short.txt"
script 6000 >"$work/long.txt"

nanoseconds() {
  rm -rf "$work/data"
  local t0 t1
  t0=$(date +%s%N)
  "$bin" --headless --data-dir "$work/data" --script "$1" >/dev/null 2>&1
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
