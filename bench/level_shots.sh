#!/usr/bin/env bash
# Screenshots of the garage and the city at each graphics level, from two builds side by side,
# for judging whether a change to the renderer made the picture worse.
#
#   bench/level_shots.sh BEFORE_BIN [OUT_DIR]   (default OUT_DIR build/level_shots)
#
# BEFORE_BIN is the other build's game (left in each picture); this worktree's build is on the
# right (REDLINE_BIN for another). Writes OUT_DIR/LEVEL-SCENE.png, each 2560x720. Needs Xvfb.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
before="$1"
after="${REDLINE_BIN:-$here/build/apps/redline}"
out="${2:-$here/build/level_shots}"
png_check="${REDLINE_PNG_CHECK:-$here/build/tests/png_check}"
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$out"

source "$(dirname "$0")/xvfb.sh"
start_xvfb

for level in Low Medium High; do
  for scene in garage city; do
    script="$work/$level-$scene.txt"
    {
      printf 'call PrivacyPolicyAccept\ncall DisableCareerCreatedParent\ncall %sGraphics\n' "$level"
      if [ "$scene" = city ]; then
        printf 'call DriveButton\ncall TrafficModeButton\nwait 5 until scene Freeroam\ninput gas 1\nwait 3\ninput gas 0\n'
      fi
      printf 'frames 60\nscreenshot %s\n' "$work/shot.png"
    } >"$script"
    for which in before after; do
      bin="$before"
      [ "$which" = after ] && bin="$after"
      rm -rf "$work/data" "$work/shot.png"
      DISPLAY="$display" LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/data" \
        --script "$script" >/dev/null 2>&1 || echo "$which $level $scene: the run failed" >&2
      mv "$work/shot.png" "$work/$which.png" 2>/dev/null || echo "$which $level $scene: no screenshot" >&2
    done
    "$png_check" sidebyside "$out/$level-$scene.png" "$work/before.png" "$work/after.png" &&
      echo "$out/$level-$scene.png"
  done
done
