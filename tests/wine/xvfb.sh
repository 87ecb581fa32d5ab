# Sourced: makes sure a display is there. Uses $DISPLAY when it answers,
# else starts a virtual display and exports DISPLAY.
dt_display_alive() { xdpyinfo -display "$1" >/dev/null 2>&1; }
if [ -z "${DISPLAY:-}" ] || ! dt_display_alive "$DISPLAY"; then
  export DISPLAY=:77
  if ! dt_display_alive "$DISPLAY"; then
    rm -f /tmp/.X77-lock /tmp/.X11-unix/X77
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 50); do dt_display_alive "$DISPLAY" && break; sleep 0.1; done
  fi
fi
