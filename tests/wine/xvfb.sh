# Sourced: makes sure a display is there. Uses $DISPLAY when it answers,
# else the virtual display :77 (started when it is not running yet), and
# then exports DT_OWN_DISPLAY=1: nobody watches that display.
dt_display_alive() { xdpyinfo -display "$1" >/dev/null 2>&1; }
export DT_OWN_DISPLAY=0
if [ -z "${DISPLAY:-}" ] || ! dt_display_alive "$DISPLAY"; then
  [ -n "${DISPLAY:-}" ] && echo "display $DISPLAY does not answer; using a virtual display" >&2
  export DISPLAY=:77 DT_OWN_DISPLAY=1
  if ! dt_display_alive "$DISPLAY"; then
    rm -f /tmp/.X77-lock /tmp/.X11-unix/X77
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 50); do dt_display_alive "$DISPLAY" && break; sleep 0.1; done
  fi
fi
