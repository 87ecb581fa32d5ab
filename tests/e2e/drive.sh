# Sourced by lib.sh and by run.sh: running a program of a program folder
# under Wine and driving it from outside with dtdriver.exe (DT_DRIVER). Needs
# tests/wine/wine-env.sh sourced first.
: "${DT_WINE:?source tests/wine/wine-env.sh first}" "${DT_DRIVER:?}"

wine_quiet() { "$DT_WINE" "$@" </dev/null 2>/dev/null; }
# driver VERB ARGS...: dtdriver.exe, its output without carriage returns and
# its exit code. A driver that never got as far as running (on a busy machine
# a Wine client now and then ends at once without a word: seen as three
# failing calls in a row in one of four runs side by side) is started once
# more; it did nothing, so nothing is done twice. What Wine says goes to
# DT_DRIVER_ERRORS when set (a scenario prints it when it fails).
driver() {
  local said rc try
  said=$(mktemp)
  for try in 1 2; do
    rc=0
    DT_DRIVER_MARK=1 "$DT_WINE" "$DT_DRIVER" "$@" </dev/null 2>"$said" | tr -d '\r' || rc=${PIPESTATUS[0]}
    grep -v '^dtdriver: running' "$said" >>"${DT_DRIVER_ERRORS:-/dev/null}" || true
    if grep -q '^dtdriver: running' "$said"; then break; fi
    echo "driver: dtdriver did not run (exit $rc, try $try): $*" >>"${DT_DRIVER_ERRORS:-/dev/null}"
  done
  rm -f "$said"
  return "$rc"
}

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
