#!/usr/bin/env bash
# Configures and builds Redline into build/ (or $REDLINE_BUILD_DIR).
#   REDLINE_WERROR=ON|OFF             warnings as errors (run-tests.sh and CI turn it on)
#   REDLINE_SANITIZE=address,undefined  build everything with these sanitizers (use its own
#                                     REDLINE_BUILD_DIR, e.g. build-asan)
# Either, once given, stays in the build folder's CMake cache until given again.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${REDLINE_BUILD_DIR:-$here/build}"
jobs="${REDLINE_JOBS:-$(nproc)}"
options=()
[ -n "${REDLINE_WERROR+set}" ] && options+=("-DREDLINE_WERROR=$REDLINE_WERROR")
[ -n "${REDLINE_SANITIZE+set}" ] && options+=("-DREDLINE_SANITIZE=$REDLINE_SANITIZE")
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${REDLINE_BUILD_TYPE:-RelWithDebInfo}" "${options[@]}" >/dev/null
cmake --build "$build" -j "$jobs" "$@"
