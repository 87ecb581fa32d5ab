#!/usr/bin/env bash
# Times launch to a shown main window for Dusktender and for a bare window
# program built by the same toolchain, both started from the same program
# folder, alternating, on the x86_64 build under Wine. Prints each start in
# milliseconds, then the medians and their ratio. A throw-away start of each
# comes first (the first program started after another has ended pays more).
# The program starts with its default settings (no LogFile) and PLUGINS
# copies of a test plug-in in its Plugin folder (default none).
#   scripts/measure-startup.sh [ROUNDS] [PLUGINS]   (builds build/win64-release first)
set -euo pipefail
rounds="${1:-10}"
plugins="${2:-0}"
source "$(dirname "$0")/../tests/wine/scripts-env.sh"

e2e_setup winxp
wine_quiet reg delete 'HKCU\Software\Dusktender' /f >/dev/null || true
for n in $(seq "$plugins"); do
  cp "$tree/tests/plugins/TestValid10.dll" "$E2E_DIR/Plugin/Plugin$n.dll"
done
cp "$tree/tests/bench/bare_window.exe" "$E2E_DIR/"
start_one() {  # start_one EXE CLASS TITLE: milliseconds until its window is shown, then closes it
  local t0 t1
  t0=$(now_ms)
  start_in "$E2E_DIR" "$1"
  local pid=$!
  driver wait "$2" "$3" 30000 >/dev/null
  t1=$(now_ms)
  driver close "$2" "$3" >/dev/null
  wait "$pid" 2>/dev/null || true
  echo $((t1 - t0))
}
start_one Dusktender.exe DusktenderMain Dusktender >/dev/null
start_one bare_window.exe BareWindow Bare >/dev/null
dusk=() bare=()
for _ in $(seq "$rounds"); do
  dusk+=("$(start_one Dusktender.exe DusktenderMain Dusktender)")
  bare+=("$(start_one bare_window.exe BareWindow Bare)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
echo "Dusktender ms: ${dusk[*]}"
echo "bare window ms: ${bare[*]}"
md=$(median "${dusk[@]}"); mb=$(median "${bare[@]}")
awk -v d="$md" -v b="$mb" 'BEGIN { printf "median Dusktender %.0f ms, bare window %.0f ms, ratio %.2f\n", d, b, d / b }'
