#!/usr/bin/env bash
# Configures and builds Redline into build/ (or $REDLINE_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${REDLINE_BUILD_DIR:-$here/build}"
jobs="${REDLINE_JOBS:-$(nproc)}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${REDLINE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -j "$jobs" "$@"
