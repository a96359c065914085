#!/usr/bin/env bash
# Runs the first-launch script, then reads save.db with the sqlite3 shell and decodes a stored
# colour with coreutils' base64: type byte 0 and four little-endian floats (opaque white).
set -euo pipefail
redline="$1" script="$2" work="$3"
rm -rf "$work" && mkdir -p "$work"
"$redline" --headless --data-dir "$work" --script "$script" >/dev/null
[ "$(sqlite3 "$work/save.db" "PRAGMA integrity_check;")" = "ok" ]
value=$(sqlite3 "$work/save.db" "SELECT value FROM kv WHERE key = '010CurrentVinylColor';")
hex=$(printf '%s' "$value" | base64 -d | od -An -tx1 | tr -d ' \n')
expected=000000803f0000803f0000803f0000803f
if [ "$hex" != "$expected" ]; then
  echo "010CurrentVinylColor decodes to $hex, expected $expected" >&2
  exit 1
fi
type=$(sqlite3 "$work/save.db" "SELECT type FROM kv WHERE key = 'GameStatus';")
[ "$type" = "int" ] || { echo "GameStatus is stored as $type" >&2; exit 1; }
echo "save.db checks passed"
