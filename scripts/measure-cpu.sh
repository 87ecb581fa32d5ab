#!/usr/bin/env bash
# Measures the program's own CPU time while it waits, as a fraction of one
# core: for a custom task that runs about SECONDS (custom, the default), or
# for the snap-in defragmenter's stand-in working SECONDS on drive C while
# the automation's timers watch it (snapin). Uses the optimised x86_64 build
# (Wine runs it natively here; the 32-bit build would be measured through qemu).
#   scripts/measure-cpu.sh [SECONDS] [custom|snapin]   (builds build/win64-release first)
set -euo pipefail
seconds="${1:-20}"
mode="${2:-custom}"
source "$(dirname "$0")/../tests/wine/scripts-env.sh"

case "$mode" in
  custom)
    e2e_setup winxp
    mapfile -t ini < <(custom_slot 1 "待機" "ping -n $((seconds + 1)) 127.0.0.1" 0)
    write_custom_ini "${ini[@]}"
    started="待機実行" ;;
  snapin)
    export DT_STANDINS="$tree/tests/standins"
    e2e_setup win2k
    install_standins mmc.exe
    set_setting "Defrag(MMC)" RunEnabled True
    set_setting "Defrag(MMC)" ListIndex 0
    set_setting "Defrag(MMC)" SelectDrive 001
    export DT_MMC_ROWS="ローカル ディスク (C:)" DT_MMC_WORK_MS=$((seconds * 1000))
    started="最適化ボタンの非活性化確認完了" ;;
  *) echo "usage: $0 [SECONDS] [custom|snapin]" >&2; exit 2 ;;
esac
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False

ticks=$(getconf CLK_TCK)
start_program /AUTORUN
pid="${E2E_PIDS[-1]}"
wait_log 30 "$started" >/dev/null 2>&1 || true
cpu0=$(cpu_ticks "$pid"); t0=$(date +%s.%N)
last=$cpu0; t1=$t0
while kill -0 "$pid" 2>/dev/null && ! log_has "全タスク完了" >/dev/null 2>&1; do
  last=$(cpu_ticks "$pid" 2>/dev/null || echo "$last"); t1=$(date +%s.%N); sleep 0.2
done
wait_exit 30 || true
awk -v c0="$cpu0" -v c1="$last" -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN {
  cpu = (c1 - c0) / hz; wall = t1 - t0;
  printf "waited %.1f s; program CPU %.2f s; fraction of one core: %.4f\n", wall, cpu, cpu / wall }'
