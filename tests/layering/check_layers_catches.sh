#!/usr/bin/env bash
# check_layers.sh on a small tree with one fault of each kind (faulty_tree/): it must fail and
# name exactly these faults, and nothing the platform layer may do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree="$here/faulty_tree"
table="platform:platform;save:save,platform;core:core,save,platform;garage:garage,core,save,platform;app:app,garage,core,save,platform"

if out=$("$here/check_layers.sh" "$tree/src" "$tree/apps" "$table" 2>&1); then
  echo "check_layers.sh passed a tree full of faults:"; echo "$out"; exit 1
fi
expected=$(cat <<'LIST'
8 layering problem(s):
apps/main.cpp:3: uses SDLK_F11 outside platform/; go through the platform layer
src/ads/: not a layer; give it a line in src/CMakeLists.txt saying what it depends on
src/app/loop.cpp:3: includes <SDL.h> outside platform/; go through the platform layer
src/app/loop.cpp:5: uses SDL_Event outside platform/; go through the platform layer
src/app/loop.cpp:6: uses glFinish outside platform/; go through the platform layer
src/core/progression.cpp:4: core/ includes "garage/main_garage_manager.h"; core/ may include only core,save,platform
src/platform/engine/leak.h:4: platform/ includes "core/the_manager.h"; platform/ may include only platform
src/save/keys.h:3: includes "../core/progression.h", which climbs out of its folder
LIST
)
if [ "$out" != "$expected" ]; then
  echo "check_layers.sh reported:"; echo "$out"; echo; echo "expected:"; echo "$expected"; exit 1
fi
echo "check_layers.sh names every fault of the faulty tree"
