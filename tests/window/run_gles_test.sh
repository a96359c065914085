#!/usr/bin/env bash
# Runs a window script on an OpenGL ES 3.0 context, as a phone draws, and checks it against
# desktop GL: run_gles_test.sh REDLINE PNG_CHECK SCRIPT WORK [SHOT...]
#
# No X server is needed: SDL's offscreen driver gives both a GL 3.3 core and an ES context on
# Mesa. Mesa is held to ES 3.0 (MESA_GLES_VERSION_OVERRIDE), so a call or a shader that needs
# ES 3.1 or later fails here. The script must `print gles`; the ES run must say 1.
#
# With SHOTs (screenshots the script takes), the script runs a second time on desktop GL and
# each shot must show something on both and match between them but for small differences
# (png_check alike): a missing object or a black frame fails. The pictures (GL, ES and their
# difference, side by side) are left in WORK/compare_SHOT and their paths printed.
# Any OpenGL error either run logs fails the test. A script whose first line is
# "# scene: NAME" starts in that scene.
set -euo pipefail
redline="$1" png_check="$2" script="$3" work="$4"
shift 4
rm -rf "$work" && mkdir -p "$work"
cd "$work"
options=()
if [[ "$(head -n 1 "$script")" =~ ^#\ scene:\ ([A-Za-z0-9_]+) ]]; then options=(--scene "${BASH_REMATCH[1]}"); fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
run() {  # run gl|gles: the script in WORK/gl or WORK/gles
  local kind="$1"
  mkdir -p "$kind/data"
  (cd "$kind" && if [ "$kind" = gles ]; then export MESA_GLES_VERSION_OVERRIDE=3.0; fi &&
    "$redline" "--$kind" --data-dir data "${options[@]}" --script "$script" >game.log 2>&1)
}

kinds=(gles)
[ $# -gt 0 ] && kinds+=(gl)
pids=()
for kind in "${kinds[@]}"; do
  run "$kind" &
  pids+=($!)
done
status=0
for i in "${!kinds[@]}"; do
  kind="${kinds[$i]}"
  if ! wait "${pids[$i]}"; then
    echo "--- the script failed on $kind:"
    status=1
  fi
  echo "--- $kind log:"
  cat "$kind/game.log"
  want=$([ "$kind" = gles ] && echo 1 || echo 0)
  if ! grep -qx "gles=$want" "$kind/game.log"; then
    echo "the $kind run did not draw on the context asked for (no line gles=$want)"
    status=1
  fi
  if grep -q "OpenGL error" "$kind/game.log"; then
    echo "the $kind run logged OpenGL errors"
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1

for shot in "$@"; do
  for kind in "${kinds[@]}"; do "$png_check" notblank "$kind/$shot" || status=1; done
  "$png_check" alike "gl/$shot" "gles/$shot" "compare_$shot" || status=1
  echo "GL | ES | difference: $PWD/compare_$shot"
done
[ "$status" -eq 0 ] || { echo "the ES pictures differ from desktop GL's"; exit 1; }
echo "ES script passed: $(basename "$script")"
