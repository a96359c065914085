#!/usr/bin/env bash
# Reads every source and header under SRC and APPS and fails, naming the file, the line and the
# rule, when one of them breaks the layering that src/CMakeLists.txt builds:
#   - every folder under SRC is a layer of TABLE;
#   - a layer includes only its own folder and those it may ("core/x.h" from garage/ is fine,
#     from save/ it is not), and no include climbs out of its folder with "..";
#   - nothing outside platform/ uses the desktop APIs directly: no SDL, epoxy or GL header and
#     no SDL_, SDLK_, GL_ or gl...( name outside a // comment. Game code goes through the
#     platform layer (window, renderer, input), which is what keeps it portable to phones.
#
#   check_layers.sh SRC APPS TABLE     TABLE: "platform:platform;save:save,platform;..."
# APPS may be "" (no apps to read); the apps may include every layer.
set -euo pipefail
src="$1" apps="$2" table="$3"

declare -A allowed=()
IFS=';' read -ra entries <<<"$table"
for entry in "${entries[@]}"; do
  [ -n "$entry" ] && allowed["${entry%%:*}"]=",${entry#*:},"
done
[ ${#allowed[@]} -gt 0 ] || { echo "check_layers.sh: empty layer table" >&2; exit 2; }

problems=()
for dir in "$src"/*/; do
  name=$(basename "$dir")
  [ -n "${allowed[$name]+set}" ] ||
    problems+=("src/$name/: not a layer; give it a line in src/CMakeLists.txt saying what it depends on")
done

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
desktop_include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*<((SDL|epoxy/|GL/|GLES)[^>]*)>'
desktop_name_re='(^|[^A-Za-z0-9_])(SDLK?_[A-Za-z0-9_]+|GL_[A-Z][A-Z0-9_]*|gl[A-Z][A-Za-z0-9]*)[[:space:]]*(\()?'

# check DIR SHOWN LAYER: LAYER empty for the apps.
check() {
  local dir="$1" shown="$2" layer="$3" file line text path target
  [ -d "$dir" ] || return 0
  while IFS=: read -r file line text; do
    [[ $text =~ $include_re ]] || continue
    path="${BASH_REMATCH[1]}"
    if [[ $path =~ (^|/)\.\.(/|$) ]]; then
      problems+=("$shown${file#"$dir"}:$line: includes \"$path\", which climbs out of its folder")
    elif [ -n "$layer" ] && [[ $path == */* ]]; then
      target="${path%%/*}"
      if [[ ${allowed[$layer]} != *",$target,"* ]]; then
        local may="${allowed[$layer]#,}"
        problems+=("$shown${file#"$dir"}:$line: $layer/ includes \"$path\"; $layer/ may include only ${may%,}")
      fi
    fi
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$dir" || true)

  [ "$layer" = platform ] && return 0
  while IFS=: read -r file line text; do
    local code="${text%%//*}"
    if [[ $code =~ $desktop_include_re ]]; then
      problems+=("$shown${file#"$dir"}:$line: includes <${BASH_REMATCH[1]}> outside platform/; go through the platform layer")
    elif [[ $code =~ $desktop_name_re ]] && [[ ${BASH_REMATCH[2]} != gl* || -n ${BASH_REMATCH[3]} ]]; then
      problems+=("$shown${file#"$dir"}:$line: uses ${BASH_REMATCH[2]} outside platform/; go through the platform layer")
    fi
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' 'SDL|GL|gl[A-Z]|epoxy' "$dir" || true)
}

files=0
for layer in "${!allowed[@]}"; do
  check "$src/$layer" "src/$layer" "$layer"
  [ -d "$src/$layer" ] && files=$((files + $(find "$src/$layer" -name '*.h' -o -name '*.hpp' -o -name '*.cpp' | wc -l)))
done
if [ -n "$apps" ]; then
  check "$apps" "apps" ""
  files=$((files + $(find "$apps" -name '*.h' -o -name '*.hpp' -o -name '*.cpp' | wc -l)))
fi

if [ ${#problems[@]} -gt 0 ]; then
  echo "${#problems[@]} layering problem(s):" >&2
  printf '%s\n' "${problems[@]}" | sort -t: -k1,1 -k2,2n >&2
  exit 1
fi
echo "layering holds in $files files"
