#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (REDLINE_SANITIZE) in
# build-asan/ (or $REDLINE_BUILD_DIR) and runs the whole test suite there, leak checks on:
#   scripts/run-sanitized-tests.sh [CTEST ARGS...]
# Any finding fails its test. Leak reports are suppressed only as tests/sanitizers/lsan.supp
# says, each with its reason; the executables of this build keep every library loaded until
# exit, so that leaks are traced through them (tests/sanitizers/keep_modules_loaded.c).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export REDLINE_BUILD_DIR="${REDLINE_BUILD_DIR:-$here/build-asan}"
export REDLINE_SANITIZE="${REDLINE_SANITIZE:-address,undefined}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizers/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec "$here/scripts/run-tests.sh" "$@"
