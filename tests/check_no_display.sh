#!/usr/bin/env bash
# With no display to open a window on (DISPLAY and WAYLAND_DISPLAY unset, no SDL driver chosen),
# the game says so and runs the first-launch script headless instead of drawing offscreen.
set -euo pipefail
redline="$1" script="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$redline" --data-dir "$work" --script "$script" \
  >"$work/out.txt" 2>"$work/err.txt" || { cat "$work/err.txt" >&2; echo "the script failed without a display" >&2; exit 1; }
grep -q "no display (DISPLAY and WAYLAND_DISPLAY are not set); running headless" "$work/err.txt" ||
  { cat "$work/err.txt" >&2; echo "no notice that the game runs headless" >&2; exit 1; }
echo "ran headless, with the notice"
