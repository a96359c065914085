#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, world, scenario and GL tests).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${REDLINE_BUILD_DIR:-$here/build}"
"$here/scripts/install-deps.sh"
# A warning fails the build here, as in CI.
REDLINE_WERROR="${REDLINE_WERROR:-ON}" "$here/scripts/build.sh"
# Tests never need a sound device or a display: SDL's dummy audio and offscreen video.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
cd "$build"
ctest --output-on-failure -j "${REDLINE_JOBS:-$(nproc)}" "$@"
