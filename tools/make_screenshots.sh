#!/usr/bin/env bash
# Takes the screenshots the game's AppStream metainfo shows (packaging/linux/screenshots/*.png,
# 1280x720) with the game itself: each is a scenario that plays to a moment worth showing and
# saves the window with the `screenshot` command. Needs Xvfb and a built game
# (build/apps/redline, or $REDLINE_BIN).
#
#   tools/make_screenshots.sh [NAME...]      (default: every screenshot below)
#
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${REDLINE_BIN:-$here/build/apps/redline}"
out="$here/packaging/linux/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# name | the first scene | the script's lines (';' between them) before the screenshot
shots=(
  "garage|MainGarage|call PrivacyPolicyAccept;call DisableCareerCreatedParent;wait 2"
  "customise|MainGarage|call PrivacyPolicyAccept;call DisableCareerCreatedParent;set int 030 1;set int Cash 100000;frames 2;click carsButton;click rightArrowCars;click rightArrowCars;click rightArrowCars;click rightArrowCars;click rightArrowCars;click customizeButton;wait 0.5;click visualOpenPaint;click paintButtonsPivotOpenFullPaint;drag colorSetterParentHue 0.6 0.5;drag colorSetterParentSquare 0.9 0.1;wait 1"
  "city|MainGarage|call PrivacyPolicyAccept;call DisableCareerCreatedParent;frames 30;click driveButton;wait 1;click freeModeButton;wait 30 until scene Freeroam;call SetDayHour;teleport 200 0.05 -40 30;wait 1;input gas 1;wait 3;input steer -0.7;input handbrake 1;wait 0.5;input handbrake 0;wait 0.4"
  "race|RaceTrack|call AiDrivesPlayerCar;wait 30"
)

for entry in "${shots[@]}"; do
  IFS='|' read -r name scene lines <<<"$entry"
  if [ $# -gt 0 ] && [[ ! " $* " == *" $name "* ]]; then continue; fi
  rm -rf "$work/data" && mkdir -p "$work/data"
  { tr ';' '\n' <<<"$lines"; echo "screenshot $out/$name.png"; } >"$work/$name.txt"
  SDL_AUDIODRIVER=dummy LP_NUM_THREADS="${LP_NUM_THREADS:-4}" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/data" --scene "$scene" \
    --script "$work/$name.txt" >"$work/$name.log" 2>&1 ||
    { echo "screenshot $name: the game failed"; tail -5 "$work/$name.log"; exit 1; }
  echo "packaging/linux/screenshots/$name.png"
done
