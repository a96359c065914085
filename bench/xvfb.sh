# xvfb.sh — sourced by the window benchmarks: start_xvfb starts an X server at 1280x720 on
# `display` (when the caller set it) or the first free one from :90, sets `display` and `xvfb`
# (its pid, for the caller's trap to kill) and gives it a second to come up.
start_xvfb() {
  if [ -z "${display:-}" ]; then
    local n
    for n in $(seq 90 160); do
      if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
    done
  fi
  [ -n "${display:-}" ] || { echo "no free X display" >&2; exit 1; }
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
}
