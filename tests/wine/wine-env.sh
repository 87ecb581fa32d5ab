# Sourced: the environment every wine call of the tests shares.
# One prefix and one TMPDIR per run, or Wine starts a second server.
export WINEPREFIX="${DT_WINE_PREFIX:?DT_WINE_PREFIX is not set}"
export WINEARCH=win64
export WINEDEBUG=-all
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
export TMPDIR=/tmp
export DISPLAY="${DISPLAY:-:77}"
export DT_WINE=/usr/lib/wine/wine64
export DT_WINESERVER=/usr/lib/wine/wineserver64
# dt_stop_wine_server: this prefix's server and every process of it ended.
dt_stop_wine_server() {
  "$DT_WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  "$DT_WINESERVER" -w </dev/null >/dev/null 2>&1 || true
}
# dt_start_wine_server: the server kept alive (-p) and its services started,
# all with their output detached: the services outlive the process that
# starts them and would hold a reader's pipe open.
dt_start_wine_server() {
  "$DT_WINESERVER" -p </dev/null >/dev/null 2>&1 || true
  "$DT_WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}
# Where qemu runs the 32-bit half: memory at the addresses the program sees,
# so that Wine's server reaches it (scripts/enable-i386.sh).
if [ -e /lib/ld-linux.so.2 ] && QEMU_GUEST_BASE=0 /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  export QEMU_GUEST_BASE=0
fi
