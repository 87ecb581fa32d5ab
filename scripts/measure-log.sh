#!/usr/bin/env bash
# Lines per second the log window takes while nearly empty and once it holds
# its limit of 32767 lines, on the x86_64 build under Wine.
#   scripts/measure-log.sh [LINES_PER_SAMPLE]   (after ./test.sh or a build of build/win64)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/win64/tests/bench/log_bench.exe"
[ -f "$bench" ] || { echo "build the x86_64 flavour first (./test.sh)" >&2; exit 1; }
source "$root/tests/wine/xvfb.sh"
"$root/tests/wine/wine-prefix.sh" "$root/build/win64/wineprefix"
export DT_WINE_PREFIX="$root/build/win64/wineprefix"
source "$root/tests/wine/wine-env.sh"
"$DT_WINE" "$bench" "${1:-2000}" </dev/null 2>/dev/null | tr -d '\r'
