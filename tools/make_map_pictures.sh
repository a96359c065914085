#!/usr/bin/env bash
# Renders the map cards' pictures (content/MapTextures/<map id>.png) with the game itself: each
# picture is a scenario that drives into the map from the garage, puts the car at a spot that
# shows the map, hides the on-screen controls and takes a screenshot, shrunk to a third
# (426x240) by tools/png_shrink.py. Needs Xvfb and a built game (build/apps/redline).
#
#   tools/make_map_pictures.sh [MAP_ID...]      (default: every picture below)
#
# Until the circuit's own scene is in the game, its card (030) shows the airport's runway.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
out="$here/content/MapTextures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# id | drive mode button | extra lines | teleport | seconds before the picture
pictures=(
  "010|freeModeButton|call SetDayHour|teleport 200 0.05 -40 30|2"
  "020|trafficModeButton|call SetDayHour|teleport 300 0.05 0 0|6"
  "030|freeModeButton|call EnableAirport;call SetDayHour|teleport 700 0.05 -30 80|2"
)

for entry in "${pictures[@]}"; do
  IFS='|' read -r id mode extra teleport seconds <<<"$entry"
  if [ $# -gt 0 ] && [[ ! " $* " == *" $id "* ]]; then continue; fi
  rm -rf "$work/data" && mkdir -p "$work/data"
  {
    echo "call PrivacyPolicyAccept"
    echo "frames 30"
    echo "click driveButton"
    echo "wait 1"
    echo "click $mode"
    echo "wait 20 until scene Freeroam"
    echo "wait 1"
    tr ';' '\n' <<<"$extra"
    echo "$teleport"
    echo "wait $seconds"
    echo "hide gamePlayParent"
    echo "frames 3"
    echo "screenshot $work/$id.png"
  } >"$work/$id.txt"
  SDL_AUDIODRIVER=dummy LP_NUM_THREADS="${LP_NUM_THREADS:-4}" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/data" --script "$work/$id.txt" >"$work/$id.log" 2>&1 ||
    { echo "map $id: the game failed"; tail -5 "$work/$id.log"; exit 1; }
  python3 "$here/tools/png_shrink.py" "$work/$id.png" "$out/$id.png" 3
  echo "content/MapTextures/$id.png"
done
