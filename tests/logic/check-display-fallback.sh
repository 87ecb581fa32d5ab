#!/usr/bin/env bash
# tests/wine/xvfb.sh (used by run.sh and the Wine tiers): a DISPLAY that does
# not answer is replaced by a virtual display that answers, and is flagged as
# one nobody watches; a display that answers is kept.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v Xvfb >/dev/null && command -v xdpyinfo >/dev/null || { echo "Xvfb/xdpyinfo missing"; exit 1; }
fail=0
# Display 98 has no server: nothing listens on its socket.
out=$(DISPLAY=:98 bash -c 'source "$1/../wine/xvfb.sh" 2>/dev/null; echo "$DISPLAY $DT_OWN_DISPLAY"; xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && echo alive' _ "$here")
[[ "$out" == ":77 1"$'\n'"alive" ]] || { echo "dead display not replaced: $out"; fail=1; }
out=$(DISPLAY=:77 bash -c 'source "$1/../wine/xvfb.sh"; echo "$DISPLAY $DT_OWN_DISPLAY"' _ "$here")
# :77 answers now, so it is kept as given; it is our own only when we chose it.
[[ "$out" == ":77 0" ]] || { echo "answering display not kept: $out"; fail=1; }
exit $fail
