#!/usr/bin/env bash
# The build's own guard: with exactly the include directories a layer's library exposes (what
# its code compiles with), a header of a layer it may not include is not found, and its own
# headers are. So a platform file that includes "core/the_manager.h" fails to compile, and so
# does any file above platform that includes <SDL.h>.
#
#   check_include_roots.sh CXX SRC DIRS TABLE
# DIRS holds LAYER.dirs files (one include directory a line, written by tests/CMakeLists.txt from
# each redline_LAYER target); TABLE is "platform:platform;save:save,platform;...".
set -euo pipefail
cxx="$1" src="$2" dirs="$3" table="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

declare -A allowed=()
IFS=';' read -ra entries <<<"$table"
for entry in "${entries[@]}"; do [ -n "$entry" ] && allowed["${entry%%:*}"]=",${entry#*:},"; done

# A header of each layer that has one, as "layer/path.h".
declare -A header=()
for layer in "${!allowed[@]}"; do
  [ -d "$src/$layer" ] || continue
  h=$(cd "$src" && find "$layer" -name '*.h' | sort | head -n 1)
  if [ -n "$h" ]; then header[$layer]="$h"; fi
done

failures=0 probes=0
# preprocess LAYER INCLUDE: runs the preprocessor on a file that includes INCLUDE, with LAYER's
# include directories; its messages are in $work/out.
preprocess() {
  local flags=() d
  # The compiler's own system directories stay where they are.
  while IFS= read -r d; do
    case "$d" in "" | /usr/include | /usr/local/include) ;; *) flags+=("-I$d") ;; esac
  done <"$dirs/$1.dirs"
  printf '#include "%s"\n' "$2" >"$work/probe.cpp"
  probes=$((probes + 1))
  (cd "$work" && "$cxx" -std=c++20 -E "${flags[@]}" probe.cpp -o /dev/null) >"$work/out" 2>&1
}

for layer in $(printf '%s\n' "${!allowed[@]}" | sort); do
  [ -f "$dirs/$layer.dirs" ] || { echo "no include directories written for $layer"; failures=$((failures + 1)); continue; }
  if [ -n "${header[$layer]+set}" ] && ! preprocess "$layer" "${header[$layer]}"; then
    echo "$layer/ cannot include its own \"${header[$layer]}\":"; head -n 5 "$work/out"
    failures=$((failures + 1))
  fi
  for other in $(printf '%s\n' "${!header[@]}" | sort); do
    [[ ${allowed[$layer]} == *",$other,"* ]] && continue
    if preprocess "$layer" "${header[$other]}"; then
      echo "$layer/ can include \"${header[$other]}\", which it may not"
      failures=$((failures + 1))
    elif ! grep -q "${header[$other]}: No such file" "$work/out"; then
      echo "including \"${header[$other]}\" from $layer/ failed for another reason:"; head -n 5 "$work/out"
      failures=$((failures + 1))
    fi
  done
done
# SDL is platform's private library: above it, `#include <SDL.h>` does not compile. (epoxy's
# headers sit in the compiler's own /usr/include, so only layering.sources can keep them out.)
for layer in $(printf '%s\n' "${!allowed[@]}" | sort); do
  [ "$layer" = platform ] && continue
  if preprocess "$layer" "SDL.h"; then
    echo "$layer/ can include <SDL.h>: SDL must stay private to platform/"
    failures=$((failures + 1))
  elif ! grep -q "SDL.h: No such file" "$work/out"; then
    echo "including <SDL.h> from $layer/ failed for another reason:"; head -n 5 "$work/out"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures of $probes include probes went wrong"; exit 1; }
echo "every layer's include root holds ($probes probes)"
