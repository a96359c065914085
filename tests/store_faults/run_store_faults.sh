#!/usr/bin/env bash
# The game against a save folder that misbehaves, one case per run:
#   run_store_faults.sh REDLINE CASE WORK
# read_only_folder, read_only_folder_odd_name, full_disk_then_space (need a private mount namespace with tmpfs: skipped,
# exit 77, where unshare or mount is not allowed), second_instance, newer_schema,
# missing_content.
set -uo pipefail
redline="$1" case="$2" work="$3"
here="$(cd "$(dirname "$0")" && pwd)"
first_launch="$here/../scenarios/first_launch.txt"
rm -rf "$work" && mkdir -p "$work"
log="$work/log.txt"
fail() { echo "FAIL ($case): $*"; echo "--- log:"; cat "$log" 2>/dev/null; exit 1; }
have_mounts() { unshare -m true 2>/dev/null && unshare -m sh -c 'mount -t tmpfs tmpfs /mnt' 2>/dev/null; }
count() { grep -c -- "$1" "$log" || true; }

case "$case" in
read_only_folder)
  have_mounts || { echo "no private mounts here; skipped"; exit 77; }
  unshare -m bash -c '
    mount -t tmpfs -o size=1m tmpfs /mnt && mkdir /mnt/data && mount -o remount,ro /mnt || exit 90
    "$1" --headless --data-dir /mnt/data --script "$2" >"$3" 2>&1; echo "rc=$?" >>"$3"' \
    _ "$redline" "$here/read_only_folder.txt" "$log"
  grep -q "^rc=90" "$log" && { echo "cannot remount read-only here; skipped"; exit 77; }
  grep -q "^rc=1$" "$log" || fail "a run whose changes were lost exits 1"
  [ "$(count 'progress cannot be saved')" = 1 ] || fail "the log says it once"
  grep -q "saveProblemNoticeText=Progress cannot be saved: the save folder cannot be written. Saving resumes once it works again.$" "$log" ||
    fail "the notice on screen says why"
  grep -q "change(s) of this run could not be saved" "$log" || fail "the exit says changes were lost"
  grep -q "safe" "$log" && fail "nothing claims the data is safe"
  grep -q "not an SQLite database" "$log" && fail "no mislabel"
  ;;
read_only_folder_odd_name)
  # A folder whose name holds '#', '?' and '%': what the store holds is still read back.
  have_mounts || { echo "no private mounts here; skipped"; exit 77; }
  printf 'frames 2\nset int Cash 4321\nframes 2\n' >"$work/write.txt"
  printf 'frames 2\nprint int Cash\n' >"$work/read.txt"
  unshare -m bash -c '
    mount -t tmpfs -o size=4m tmpfs /mnt && mkdir "/mnt/a#b?c%41" || exit 90
    "$1" --headless --data-dir "/mnt/a#b?c%41" --script "$2" >"$3" 2>&1 || { echo "rc=91" >>"$3"; exit 0; }
    mount -o remount,ro /mnt || exit 90
    "$1" --headless --data-dir "/mnt/a#b?c%41" --script "$4" >>"$3" 2>&1; echo "rc=$?" >>"$3"' \
    _ "$redline" "$work/write.txt" "$log" "$work/read.txt"
  grep -q "^rc=90" "$log" && { echo "cannot remount read-only here; skipped"; exit 77; }
  grep -q "^rc=91" "$log" && fail "the first run, on a folder that can be written"
  grep -q "^Cash=4321$" "$log" || fail "the read-only store is read back"
  grep -q "read [0-9]* key(s) from /mnt/a#b?c%41/save.db without writing to it" "$log" || fail "the log says so"
  ;;
full_disk_then_space)
  have_mounts || { echo "no private mounts here; skipped"; exit 77; }
  unshare -m bash -c '
    mount -t tmpfs -o size=256k tmpfs /mnt && mkdir /mnt/data || exit 90
    dd if=/dev/zero of=/mnt/fill bs=4k 2>/dev/null
    "$1" --headless --data-dir /mnt/data --script "$2" >"$3" 2>&1 &
    game=$!
    for i in $(seq 200); do grep -q "cannot be saved" "$3" && break; sleep 0.05; done
    rm /mnt/fill
    wait $game; echo "rc=$?" >>"$3"
    sqlite3 /mnt/data/save.db "SELECT value FROM kv WHERE key = '"'"'GameStatus'"'"'" | sed "s/^/GameStatus=/" >>"$3"' \
    _ "$redline" "$here/until_saved.txt" "$log"
  grep -q "^rc=90" "$log" && { echo "no tmpfs here; skipped"; exit 77; }
  grep -q "^rc=0$" "$log" || fail "the game ran on and saved everything once space returned"
  grep -q "database or disk is full" "$log" || fail "the log says the disk is full"
  grep -q "saving works again" "$log" || fail "the log says saving resumed"
  grep -q "^GameStatus=1$" "$log" || fail "first launch is in the file"
  ;;
second_instance)
  data="$work/data"
  "$redline" --headless --data-dir "$data" --script "$first_launch" >"$log" 2>&1 || fail "first launch"
  "$redline" --headless --data-dir "$data" >>"$log" 2>&1 &
  first=$!
  # The store opens after the lock is taken: once its WAL is there, the folder is held. The
  # first game is stopped meanwhile, so that only the second could change the files.
  for i in $(seq 200); do [ -e "$data/save.db-wal" ] && break; sleep 0.05; done
  sleep 0.5
  kill -STOP "$first"
  before="$(cat "$data"/save.db* | md5sum)"
  "$redline" --headless --data-dir "$data" --script "$first_launch" >"$work/second.txt" 2>&1
  rc=$?
  after="$(cat "$data"/save.db* | md5sum)"
  kill -CONT "$first"; kill -TERM "$first"; wait "$first"
  cat "$work/second.txt" >>"$log"
  [ "$rc" = 1 ] || fail "the second game exits 1 (it exited $rc)"
  grep -q "the game is already running with the data folder $data" "$work/second.txt" || fail "it says why"
  [ "$before" = "$after" ] || fail "the second game wrote nothing"
  ;;
newer_schema)
  data="$work/data"
  "$redline" --headless --data-dir "$data" --script "$first_launch" >"$log" 2>&1 || fail "first launch"
  sqlite3 "$data/save.db" "PRAGMA user_version = 7"
  before="$(md5sum <"$data/save.db")"
  "$redline" --headless --data-dir "$data" --script "$first_launch" >>"$log" 2>&1 && fail "the game refuses the store"
  grep -q "newer version of the game (schema version 7, this game knows 1)" "$log" || fail "it says why"
  [ "$(md5sum <"$data/save.db")" = "$before" ] || fail "the store is left untouched"
  [ "$(sqlite3 "$data/save.db" 'PRAGMA user_version')" = 7 ] || fail "never rewritten to 1"
  ls "$data" | grep -q corrupt && fail "nothing is moved aside"
  ;;
unreadable_store)
  # A save file that is no store: moved aside, and the player is told on screen.
  data="$work/data"
  mkdir -p "$data"
  printf 'this is no save store, only some text that once was one\n' >"$data/save.db"
  printf 'frames 2\nexpect active saveProblemNotice true\nprint label saveProblemNoticeText\nexpect int GameStatus 1\n' >"$work/look.txt"
  "$redline" --headless --data-dir "$data" --script "$work/look.txt" >"$log" 2>&1 || fail "the game starts on a fresh store"
  grep -q "^saveProblemNoticeText=Your save file could not be read and was put aside. The game starts anew.$" "$log" ||
    fail "the notice on screen says so"
  ls "$data" | grep -q "^save.db.corrupt-" || fail "the old file is kept aside"
  ;;
missing_content)
  mkdir -p "$work/empty-content"
  for dir in "$work/no-such-folder" "$work/empty-content"; do
    "$redline" --headless --data-dir "$work/data" --content-dir "$dir" --script "$first_launch" >>"$log" 2>&1 &&
      fail "no content, no game ($dir)"
  done
  grep -q "from --content-dir) does not exist" "$log" || fail "a missing folder is named"
  grep -q "holds no game content" "$log" || fail "an empty folder is named"
  [ -e "$work/data" ] && fail "nothing was written"
  ;;
*)
  echo "unknown case $case"; exit 2 ;;
esac
echo "ok ($case)"
