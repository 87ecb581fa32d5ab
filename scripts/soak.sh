#!/usr/bin/env bash
# A long session of the x86_64 build under Wine: the main window through
# RESCANS rescans (with test plug-ins in its Plugin folder) and RUNS runs of a
# custom task, sampling from outside what the program holds: its windows,
# its kernel handles (from the system's handle table), GDI objects where the
# system reports them (Wine 8 does not), and its private memory as the host
# sees the process. They should stay flat.
#   scripts/soak.sh [RESCANS] [RUNS]     (builds build/win64-release first)
set -euo pipefail
rescans="${1:-200}" runs="${2:-50}"
source "$(dirname "$0")/../tests/wine/scripts-env.sh"
procstat="$tree/tests/bench/procstat.exe"

e2e_setup winxp
mkdir -p "$E2E_DIR/Plugin"
for plugin in TestValid10 TestUnsupported TestVersion20 TestNoVersion; do
  cp "$tree/tests/plugins/$plugin.dll" "$E2E_DIR/Plugin/"
done
mapfile -t ini < <(custom_slot 1 "すぐ終わる作業" "cmd.exe /c exit" 0)
write_custom_ini "${ini[@]}"
set_setting Settings RunShutdown False

private_kib() { awk '/^Private_(Clean|Dirty):/{kib += $2} END {print kib}' "/proc/$1/smaps_rollup"; }
sample() {
  echo "$1: $(wine_quiet "$procstat" DusktenderMain | tr -d '\r') private_kib $(private_kib "${E2E_PIDS[-1]}")"
}
start_program
driver wait DusktenderMain Dusktender 60000 >/dev/null
sample "start"
for i in $(seq "$rescans"); do
  driver command DusktenderMain Dusktender 211 >/dev/null   # プラグインの再スキャン
  driver wait DusktenderMain Dusktender 10000 >/dev/null
  ((i % 50 == 0)) && sample "after $i rescans"; true
done
for i in $(seq "$runs"); do
  driver command DusktenderMain Dusktender 105 >/dev/null   # 実行
  driver wait DusktenderMain "Dusktender" 60000 >/dev/null
  until [ "$(log_lines | grep -cx '終了')" -ge "$i" ]; do sleep 0.1; done
  ((i % 10 == 0)) && sample "after $i runs"; true
done
driver close DusktenderMain Dusktender >/dev/null
wait_exit 30
