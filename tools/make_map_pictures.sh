#!/usr/bin/env bash
# Renders the map cards' pictures (content/MapTextures/<map id>.png) with the game itself: each
# picture is a scenario that goes into the map from the garage (the drive choice, or the maps
# menu's start button), puts the car at a spot that shows the map, hides the on-screen controls
# and takes a screenshot, shrunk to a third
# (426x240) by tools/png_shrink.py. Needs Xvfb and a built game (build/apps/redline).
#
#   tools/make_map_pictures.sh [MAP_ID...]      (default: every picture below)
#
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
out="$here/content/MapTextures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# id | how the map is reached from the garage | lines once it is open | the picture's object to hide
pictures=(
  "010|drive freeModeButton Freeroam|call SetDayHour;teleport 200 0.05 -40 30;wait 2|gamePlayParent"
  "030|maps 1 RaceTrack|wait 5|raceHud"
)

for entry in "${pictures[@]}"; do
  IFS='|' read -r id route lines hud <<<"$entry"
  if [ $# -gt 0 ] && [[ ! " $* " == *" $id "* ]]; then continue; fi
  read -r how what scene <<<"$route"
  rm -rf "$work/data" && mkdir -p "$work/data"
  {
    echo "call PrivacyPolicyAccept"
    echo "call DisableCareerCreatedParent"
    echo "frames 30"
    if [ "$how" = drive ]; then
      # The garage's drive choice.
      echo "click driveButton"
      echo "wait 1"
      echo "click $what"
    else
      # The maps menu: the map unlocked, centred with the arrows ($what presses), started.
      echo "set int Map$id 1"
      echo "click carsButton"
      echo "wait 1"
      echo "click openMapsMenuButton"
      echo "wait 1"
      for _ in $(seq "$what"); do echo "click rightMapArrow"; echo "frames 5"; done
      echo "click nextMapButton"
    fi
    echo "wait 30 until scene $scene"
    echo "wait 1"
    tr ';' '\n' <<<"$lines"
    echo "hide $hud"
    echo "frames 3"
    echo "screenshot $work/$id.png"
  } >"$work/$id.txt"
  SDL_AUDIODRIVER=dummy LP_NUM_THREADS="${LP_NUM_THREADS:-4}" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/data" --script "$work/$id.txt" >"$work/$id.log" 2>&1 ||
    { echo "map $id: the game failed"; tail -5 "$work/$id.log"; exit 1; }
  python3 "$here/tools/png_shrink.py" "$work/$id.png" "$out/$id.png" 3
  echo "content/MapTextures/$id.png"
done
