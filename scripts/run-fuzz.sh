#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/, or $REDLINE_BUILD_DIR) and fuzzes each
# for SECONDS (default 600), one after another:
#   scripts/run-fuzz.sh [SECONDS] [TARGET...]       targets: color_codec template scenario
# (SECONDS 0: build only.)
# Every target starts from its kept inputs in tests/fuzz/corpus/TARGET/ (never written) and grows
# its own corpus in build-fuzz/fuzz/corpus/TARGET/. A crash is written to
# build-fuzz/fuzz/artifacts/TARGET/ and stops that target with exit 1; once fixed, copy the input
# into tests/fuzz/corpus/TARGET/ so that every build replays it (fuzz.TARGET.regressions).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${REDLINE_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-600}"
shift || true
# libFuzzer takes 0 for "no limit": SECONDS 0 builds the targets only.
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "SECONDS must be a whole number, not $seconds"; exit 2; }
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(color_codec template scenario)
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREDLINE_FUZZ=ON \
  -DREDLINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${REDLINE_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' "${targets[@]}")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
[ "$seconds" -gt 0 ] || exit 0
status=0
for t in "${targets[@]}"; do
  work="$build/fuzz/corpus/$t" artifacts="$build/fuzz/artifacts/$t"
  mkdir -p "$work" "$artifacts"
  dict=()
  [ -f "$here/fuzz/$t.dict" ] && dict=(-dict="$here/fuzz/$t.dict")
  echo "== fuzz_$t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "${dict[@]}" "$work" "$here/tests/fuzz/corpus/$t" 2>"$build/fuzz/$t.log"; then
    status=1
    echo "fuzz_$t found a crash: see $artifacts/ and $build/fuzz/$t.log"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+.*DONE' "$build/fuzz/$t.log" || true
  echo "corpus: $(ls "$work" | wc -l) inputs"
done
exit $status
