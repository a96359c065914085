# window_common.sh — sourced by the window tests: a private Xvfb display and the game on it,
# and the mouse and keyboard of a player.
#
#   source window_common.sh; start_game "$redline" "$script" "$work" [game option...]
#
# Skips the test (exit 77) when Xvfb or xdotool is missing. Afterwards the current folder is
# $work (with the game's data folder in $work/data), $game is the game's process, and
# wait_for FILE waits for a screenshot the script takes or a file its `signal FILE` writes,
# find_window, click X Y, drag X1 Y1 X2 Y2 [STEPS] and press KEY... act on the window, and
# finish_game waits for the script's end, prints its log and fails the test if the script
# failed. The display and the game are stopped when the test's shell exits.
# REDLINE_WINDOW_OPTIONS adds game options to every window test (REDLINE_WINDOW_OPTIONS=--gles
# ctest -R window runs them all on OpenGL ES 3.0).
#
# Nothing here waits on the clock: each test's script says `heartbeat frames.txt`, the game then
# writes the frames it has stepped to frames.txt after every frame, and click, drag and press
# return once the game has stepped two frames after the input was sent (by then it has taken the
# input in: the first of them may have read its events before, the second reads them after).
# What a click opens is waited for through the script: it waits until the next button is in place
# (`wait ... until settled NAME`) and says so with a screenshot or a signal file. The other way,
# tell NAME writes the file NAME that the script's `wait ... until file NAME` waits for: the
# shell's steps are done, and the game has taken them in.

start_game() {
  local redline="$1" script="$2" work="$3"
  shift 3
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing; skipped"; exit 77; }
  rm -rf "$work" && mkdir -p "$work/data"
  cd "$work"
  # The server picks a free display itself and names it on fd 3 once it accepts clients, so any
  # number of window tests can start at once.
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>display.txt >xvfb.log 2>&1 &
  xvfb=$!
  game=""
  trap stop_game EXIT
  for _ in $(seq 1500); do [ -s display.txt ] && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.02; done
  [ -s display.txt ] || { echo "Xvfb did not start"; cat xvfb.log; exit 1; }
  export DISPLAY=":$(head -n 1 display.txt)" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
  unset SDL_VIDEODRIVER
  # shellcheck disable=SC2086  # the options are words
  "$redline" --data-dir "$work/data" ${REDLINE_WINDOW_OPTIONS:-} "$@" --script "$script" >game.log 2>&1 &
  game=$!
}

stop_game() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

wait_for() {  # a screenshot the script takes, or a file it signals
  # Four minutes: a loaded machine slows the game down; the test's own timeout is five.
  for _ in $(seq 2400); do [ -s "$1" ] && return 0; kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  echo "no $1"; cat game.log; exit 1
}

frames_stepped() {  # what the game's heartbeat last said (0 before its first frame)
  local n=0
  [ -s frames.txt ] && read -r n <frames.txt
  echo "${n:-0}"
}

took_in() {  # waits until the game has stepped two frames since now: it has seen what was sent
  local want=$(($(frames_stepped) + 2)) _
  # Four minutes, polled every 10 ms, as wait_for. A script that ends with the input it waited
  # for stops the game first: finish_game then says how it went.
  for _ in $(seq 24000); do
    [ "$(frames_stepped)" -ge "$want" ] && return 0
    kill -0 "$game" 2>/dev/null || return 0
    sleep 0.01
  done
  echo "the game did not step on (frames.txt: $(frames_stepped); does the script say heartbeat frames.txt?)"
  cat game.log
  exit 1
}

find_window() {  # sets $window to the game's window
  window=$(xdotool search --sync --onlyvisible --name '^Redline$' | head -n 1)
}

click() {  # x y in the 1280x720 window
  xdotool mousemove --window "$window" "$1" "$2" click 1
  took_in
}

drag() {  # from x1 y1 through to x2 y2 in STEPS moves (6 if not given), held down
  # Each move in a frame of its own, as a hand moves: the garage's orbit follows the pointer
  # frame by frame.
  local steps="${5:-6}" i
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  took_in
  for i in $(seq 1 "$steps"); do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
    took_in
  done
  xdotool mouseup 1
  took_in
}

press() {  # keys as a player presses them, one after another
  local k
  for k in "$@"; do
    xdotool key --window "$window" "$k"
    took_in
  done
}

tell() {  # the script's `wait ... until file NAME` may end: the steps before have been taken in
  : >"$1"
}

finish_game() {  # waits for the script's end; its log, and the test fails if the script did
  local status=0
  wait "$game" || status=$?
  game=""
  cat game.log
  [ "$status" -eq 0 ] || { echo "the script failed (exit $status)"; exit 1; }
}
