#!/usr/bin/env bash
# A short soak: random play for SECONDS must end well, having been in the garage, on the map and
# in the circuit race, with its memory samples and summary printed.
#   run_soak.sh REDLINE SECONDS WORK
set -uo pipefail
redline="$1" seconds="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
"$redline" --headless --data-dir "$work/data" --soak "$seconds" --seed 7 >"$work/soak.txt" 2>"$work/log.txt"
rc=$?
cat "$work/soak.txt"
fail() { echo "FAIL: $*"; tail -20 "$work/log.txt"; exit 1; }
[ "$rc" = 0 ] || fail "the soak exited $rc"
summary="$(grep '^soak: .* frames per scene:' "$work/soak.txt")" || fail "no summary"
for scene in MainGarage Freeroam RaceTrack; do
  echo "$summary" | grep -q "$scene [0-9]" || fail "never in $scene"
done
[ "$(grep -c 'rss=' "$work/soak.txt")" -ge 3 ] || fail "memory was not sampled"
grep -q '^soak: resident memory after warm-up' "$work/soak.txt" || fail "no memory summary"
grep -q '^soak: heap in use after warm-up' "$work/soak.txt" || fail "no heap summary"
echo ok
