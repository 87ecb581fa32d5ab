# Sourced by lib.sh and by run.sh: running a program of a program folder
# under Wine and driving it from outside with dtdriver.exe (DT_DRIVER). Needs
# tests/wine/wine-env.sh sourced first.
: "${DT_WINE:?source tests/wine/wine-env.sh first}" "${DT_DRIVER:?}"

wine_quiet() { "$DT_WINE" "$@" </dev/null 2>/dev/null; }
# What Wine says while the driver runs goes to DT_DRIVER_ERRORS when set (a
# scenario prints it when it fails: a driver that never ran says why there).
driver() { "$DT_WINE" "$DT_DRIVER" "$@" </dev/null 2>>"${DT_DRIVER_ERRORS:-/dev/null}" | tr -d '\r'; }

# start_in DIR EXE ARGS...: starts DIR/EXE in the background with DIR as its
# working folder and its output dropped; its process id is then in $!.
start_in() {
  local dir="$1" exe="$2"; shift 2
  (cd "$dir" && exec "$DT_WINE" "$dir/$exe" "$@" </dev/null >/dev/null 2>&1) &
}

# screenshot_window CLASS TITLE FILE: the window's rectangle on the display, as a PNG.
screenshot_window() {
  local x y w h
  read -r x y w h <<<"$(driver rect "$1" "$2")"
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$3"
}
