#!/usr/bin/env bash
# Runs impact_sparks.txt in the real window on a private Xvfb display and checks, at each
# graphics level, that the shot just after the crash shows hot spark pixels around the contact
# (the middle of the view, above the speedometer) that the shot on the way in does not. The
# shots after the crash go side by side into sparks_levels.png (low, medium, high).
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
source "$(dirname "$0")/window_common.sh"
start_game "$redline" "$script" "$work"
finish_game
for level in low medium high; do
  "$png_check" notblank "${level}_sparks.png"
  echo -n "$level: "
  "$png_check" sparks "${level}_before.png" "${level}_sparks.png" 240 140 800 340
done
"$png_check" sidebyside sparks_levels.png low_sparks.png medium_sparks.png high_sparks.png
echo "side by side: $PWD/sparks_levels.png"
echo "impact sparks test passed"
