#!/usr/bin/env bash
# Kills the game at every write of a purchase in turn and finds the purchase whole or absent:
#   run_purchase_kills.sh REDLINE paint|car WORK
# From a first-launched folder with 10,000 cash, the game makes one purchase (paint: a full-body
# paint, buy_full_paint.txt; car: the van, buy_car.txt) under strace, which SIGKILLs it at its
# Nth pwrite64 (every write of the store to its WAL and database goes through pwrite64), for
# N = 1, 2, ... until a run is no longer killed. After each kill the store passes SQLite's
# integrity check, nothing was moved aside, and the keys the purchase stores (paint: the cash
# and the colour, softness and metallic of body, hood, roof and spoiler; car: the cash, the
# current car, the van's ownership and every key of the van) are all as before it or all as
# after it. Skipped (exit 77) without strace or where ptrace is not allowed.
set -uo pipefail
redline="$1" case="$2" work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
command -v strace >/dev/null || { echo "no strace; skipped"; exit 77; }
command -v sqlite3 >/dev/null || { echo "no sqlite3; skipped"; exit 77; }
strace -o /dev/null true 2>/dev/null || { echo "ptrace is not allowed here; skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work"
base="$work/base" log="$work/log.txt"
fail() { echo "FAIL: $*"; echo "--- log:"; tail -20 "$log" 2>/dev/null; exit 1; }

printf 'call PrivacyPolicyAccept\nset int Cash 10000\nframes 2\n' >"$work/setup.txt"
"$redline" --headless --data-dir "$base" --script "$work/setup.txt" >"$log" 2>&1 || fail "first launch"

case "$case" in
paint)
  script="$here/buy_full_paint.txt"
  where="key = 'Cash'"
  for part in Body Hood Roof Spoiler; do
    for what in Color Softness Metallic; do where="$where OR key = '010Current$part$what'"; done
  done
  ;;
car)
  script="$here/buy_car.txt"
  where="key IN ('Cash', 'CurrentCarID') OR key LIKE '012%'"
  ;;
*) fail "unknown case $case" ;;
esac
# The purchase's keys as one line (a key not there is left out).
state() { sqlite3 "$1/save.db" "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT key, value FROM kv WHERE $where ORDER BY key)"; }
before="$(state "$base")"
rm -rf "$work/whole" && cp -a "$base" "$work/whole"
"$redline" --headless --data-dir "$work/whole" --script "$script" >"$log" 2>&1 || fail "the purchase without a kill"
after="$(state "$work/whole")"
[ "$before" != "$after" ] || fail "the purchase changed nothing"

killed=0 torn=0
for n in $(seq 1 400); do
  round="$work/round"
  rm -rf "$round" && cp -a "$base" "$round"
  # LeakSanitizer cannot run under ptrace: a sanitizer build checks leaks in the run above.
  { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -o /dev/null -e trace=pwrite64 -e "inject=pwrite64:signal=SIGKILL:when=$n" \
    "$redline" --headless --data-dir "$round" --script "$script" >"$log" 2>&1; } 2>/dev/null
  rc=$?
  if [ "$rc" -ne 137 ]; then
    [ "$rc" -eq 0 ] || fail "round $n: not killed, yet the run failed (exit $rc)"
    break  # past the last write: the run ends on its own
  fi
  killed=$((killed + 1))
  [ "$(sqlite3 "$round/save.db" 'PRAGMA integrity_check' 2>&1)" = ok ] || fail "round $n: the store is damaged"
  ls "$round" | grep -q corrupt && fail "round $n: the store was moved aside"
  now="$(state "$round")"
  if [ "$now" != "$before" ] && [ "$now" != "$after" ]; then
    torn=$((torn + 1))
    echo "round $n: torn purchase: $now"
  fi
done
[ "$killed" -gt 0 ] || fail "no run was killed"
[ "$n" -lt 400 ] || fail "still killed after 400 writes"
echo "$case purchase killed at each of its $killed writes in turn: torn $torn"
[ "$torn" = 0 ]
