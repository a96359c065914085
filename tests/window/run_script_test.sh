#!/usr/bin/env bash
# Runs a window script on a private Xvfb display with no clicks from outside, then checks that
# every screenshot it took shows something: run_script_test.sh REDLINE PNG_CHECK SCRIPT WORK
# SHOT... A pair written A~B (two shots of the same view) must also differ in the middle of the
# picture. A script whose first line is "# scene: NAME" starts in that scene (--scene NAME).
# OUT=A+B+C checks each shot and puts them side by side in OUT, left to right.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
shift 4
source "$(dirname "$0")/window_common.sh"
options=()
if [[ "$(head -n 1 "$script")" =~ ^#\ scene:\ ([A-Za-z0-9_]+) ]]; then options=(--scene "${BASH_REMATCH[1]}"); fi
start_game "$redline" "$script" "$work" "${options[@]}"
finish_game
for shot in "$@"; do
  if [[ "$shot" == *"="* ]]; then
    IFS=+ read -r -a parts <<<"${shot#*=}"
    for part in "${parts[@]}"; do "$png_check" notblank "$part"; done
    "$png_check" sidebyside "${shot%%=*}" "${parts[@]}"
    echo "side by side: $PWD/${shot%%=*}"
  elif [[ "$shot" == *"~"* ]]; then
    "$png_check" differ "${shot%%~*}" "${shot##*~}" 320 180 640 360
  else
    "$png_check" notblank "$shot"
  fi
done
echo "window script passed: $(basename "$script")"
