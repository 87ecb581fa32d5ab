#!/usr/bin/env bash
# Lines per second the log window takes while nearly empty and once it holds
# its limit of 32767 lines, on the x86_64 build under Wine.
#   scripts/measure-log.sh [LINES_PER_SAMPLE]   (builds build/win64-release first)
set -euo pipefail
source "$(dirname "$0")/../tests/wine/scripts-env.sh"
bench="$tree/tests/bench/log_bench.exe"
"$DT_WINE" "$bench" "${1:-2000}" </dev/null 2>/dev/null | tr -d '\r'
