#!/usr/bin/env bash
# Measures the program's own CPU time while it waits, as a fraction of one
# core: for a custom task that runs about SECONDS (custom, the default), or
# for the snap-in defragmenter's stand-in working SECONDS on drive C while
# the automation's timers watch it (snapin). Uses the optimised x86_64 build
# (Wine runs it natively here; the 32-bit build would be measured through qemu).
#   scripts/measure-cpu.sh [SECONDS] [custom|guard|snapin]   (builds build/win64-release first)
set -euo pipefail
seconds="${1:-20}"
mode="${2:-custom}"
source "$(dirname "$0")/../tests/wine/scripts-env.sh"

case "$mode" in
  custom | guard)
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
  *) echo "usage: $0 [SECONDS] [custom|guard|snapin]" >&2; exit 2 ;;
esac
set_setting Settings AutoEnd True
if [ "$mode" = guard ]; then
  # The closing message as the finish action: the guard waits through the task.
  set_setting Settings FinishAction 4
  set_setting Settings RunShutdown True
else
  set_setting Settings RunShutdown False
fi

ticks=$(getconf CLK_TCK)
start_program /AUTORUN
pid="${E2E_PIDS[-1]}"
wait_log 30 "$started" >/dev/null 2>&1 || true
guard_pid=
[ "$mode" = guard ] && guard_pid=$(pgrep -f -- "/GUARD:" | while read -r p; do ours "$p" && echo "$p"; done | head -1)
cpu0=$(cpu_ticks "$pid"); t0=$(date +%s.%N)
gcpu0=${guard_pid:+$(cpu_ticks "$guard_pid")}; glast=$gcpu0
last=$cpu0; t1=$t0
# The task's wait ends where the finish action begins (the message then waits for a click).
over="全タスク完了"; [ "$mode" = guard ] && over="終了タスク実行"
while kill -0 "$pid" 2>/dev/null && ! log_has "$over" >/dev/null 2>&1; do
  last=$(cpu_ticks "$pid" 2>/dev/null || echo "$last"); t1=$(date +%s.%N)
  [ -n "$guard_pid" ] && glast=$(cpu_ticks "$guard_pid" 2>/dev/null || echo "$glast")
  sleep 0.2
done
if [ -n "$guard_pid" ]; then
  awk -v c0="$gcpu0" -v c1="$glast" -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN {
    printf "guard CPU %.2f s; fraction of one core: %.4f\n", (c1 - c0) / hz, (c1 - c0) / hz / (t1 - t0) }'
elif [ "$mode" = guard ]; then
  echo "no guard found beside the program" >&2
fi
[ "$mode" = guard ] && driver answer Dusktender 30000 >/dev/null || true
wait_exit 30 || true
awk -v c0="$cpu0" -v c1="$last" -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN {
  cpu = (c1 - c0) / hz; wall = t1 - t0;
  printf "waited %.1f s; program CPU %.2f s; fraction of one core: %.4f\n", wall, cpu, cpu / wall }'
