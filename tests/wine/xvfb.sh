# Sourced: makes sure a display is there. Uses $DISPLAY when it answers,
# else the virtual display :77 (started when it is not running yet), and
# then exports DT_OWN_DISPLAY=1: nobody watches that display.
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
export DT_OWN_DISPLAY=0
if [ -z "${DISPLAY:-}" ] || ! dt_display_alive "$DISPLAY"; then
  [ -n "${DISPLAY:-}" ] && echo "display $DISPLAY does not answer; using a virtual display" >&2
  export DISPLAY=:77 DT_OWN_DISPLAY=1
  dt_start_display "$DISPLAY"
fi
