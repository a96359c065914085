# window_common.sh — sourced by the window tests: a private Xvfb display and the game on it.
#
#   source window_common.sh; start_game "$redline" "$script" "$work" [game option...]
#
# Skips the test (exit 77) when Xvfb or xdotool is missing. Afterwards the current folder is
# $work (with the game's data folder in $work/data), $game is the game's process, and
# wait_for FILE waits for a screenshot the script takes, find_window and click X Y act on the
# window. The display and the game are stopped
# when the test's shell exits. REDLINE_WINDOW_OPTIONS adds game options to every window test
# (REDLINE_WINDOW_OPTIONS=--gles ctest -R window runs them all on OpenGL ES 3.0).

start_game() {
  local redline="$1" script="$2" work="$3"
  shift 3
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing; skipped"; exit 77; }
  rm -rf "$work" && mkdir -p "$work/data"
  cd "$work"
  local display="" n
  for n in $(seq 91 150); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display"; exit 1; }
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >xvfb.log 2>&1 &
  xvfb=$!
  game=""
  trap stop_game EXIT
  export DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
  unset SDL_VIDEODRIVER
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  # shellcheck disable=SC2086  # the options are words
  "$redline" --data-dir "$work/data" ${REDLINE_WINDOW_OPTIONS:-} "$@" --script "$script" >game.log 2>&1 &
  game=$!
}

stop_game() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}

wait_for() {  # a screenshot the script takes
  for _ in $(seq 600); do [ -s "$1" ] && return 0; kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  echo "no $1"; cat game.log; exit 1
}

find_window() {  # sets $window to the game's window
  window=$(xdotool search --sync --name '^Redline$' | head -n 1)
}

click() {  # x y in the 1280x720 window
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.6
}
