#!/usr/bin/env bash
# Kills the game with SIGKILL mid-play, again and again, on one data folder, and checks the save
# store after every kill:
#   scripts/kill-rounds.sh [ROUNDS] [REDLINE] [WORK]     (defaults: 200, build/apps/redline, a temp folder)
# Each round starts the game headless on random play (--soak) and kills it after 0.2 to 3 s.
# After each kill: save.db passes SQLite's integrity check, nothing was moved aside as corrupt,
# first launch stays done, and the garage's opening counter (written on every opening) never
# went back. Prints one line per lost or damaged round and a summary; exits 1 if any.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-200}"
redline="${2:-$here/build/apps/redline}"
work="${3:-$(mktemp -d /tmp/redline-kill-XXXXXX)}"
data="$work/data"
mkdir -p "$data"
"$redline" --headless --data-dir "$data" --soak 1 --seed 1 >/dev/null 2>&1 || { echo "the first start failed"; exit 2; }
read_int() { sqlite3 "$data/save.db" "SELECT value FROM kv WHERE key = '$1'" 2>/dev/null; }
last="$(read_int MainGarageOpenedNew)"
losses=0
for round in $(seq "$rounds"); do
  "$redline" --headless --data-dir "$data" --soak 30 --seed "$round" >/dev/null 2>&1 &
  game=$!
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.2 + (r % 280) / 100 }')"
  kill -KILL "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  problem=""
  [ "$(sqlite3 "$data/save.db" 'PRAGMA integrity_check' 2>&1)" = ok ] || problem="integrity check failed"
  ls "$data" | grep -q corrupt && problem="store moved aside"
  [ "$(read_int GameStatus)" = 1 ] || problem="first launch lost"
  now="$(read_int MainGarageOpenedNew)"
  [ -n "$now" ] && [ "$now" -ge "${last:-0}" ] || problem="opening counter went back ($last -> $now)"
  last="$now"
  if [ -n "$problem" ]; then
    losses=$((losses + 1))
    echo "round $round: $problem"
  fi
done
echo "kill -9 rounds: $rounds, lost or damaged: $losses, openings counted: $last (data in $work)"
[ "$losses" = 0 ]
