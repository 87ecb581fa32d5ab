# Sourced: virtual displays for the tests.
# dt_display_alive DISPLAY: the display answers.
dt_display_alive() { xdpyinfo -display "$1" >/dev/null 2>&1; }
# dt_start_display DISPLAY: starts Xvfb there unless the display answers
# already, and waits until it does (at most 5 s). Its output is detached, so
# a reader of the caller's output (ctest) does not wait for it.
dt_start_display() {
  local display="$1" number="${1#:}"
  dt_display_alive "$display" && return 0
  rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
  (setsid Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &)
  local _
  for _ in $(seq 50); do dt_display_alive "$display" && return 0; sleep 0.1; done
  echo "the virtual display $display does not answer" >&2
  return 1
}
