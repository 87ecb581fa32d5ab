#!/usr/bin/env bash
# The snap-in defragmenter's stand-in stops answering (its window thread
# asleep for two minutes) at each point where the program talks to it, fails
# to come up, will not close, or runs past the task time limit. Each time the
# program logs the limit it met, ends the tool and goes on: the next task
# runs, the run reaches its end and the program ends by itself.
source "$(dirname "$0")/../lib.sh"

msc='C:\windows\system32\dfrg.msc'
command_line="mmc.exe $msc"
# A process of this prefix running an mmc.exe: Wine gives each Windows
# process its Windows command line, the program as it was named there.
mmc_running() {
  local pid program
  for pid in $(pgrep -f -i 'mmc\.exe' || true); do
    program=$(tr '\0' '\n' < "/proc/$pid/cmdline" 2>/dev/null | head -n 1) || continue
    program="${program,,}"
    [[ "$program" == mmc.exe || "$program" == *'\mmc.exe' ]] || continue
    ours "$pid" && return 0
  done
  return 1
}
no_mmc_left() {
  local i
  for ((i = 0; i < 50; i++)); do mmc_running || return 0; sleep 0.2; done
  echo "       an mmc.exe is still running"; return 1
}
answer_limit() { echo "待ち時間の上限(5秒)を超えました：デフラグの応答待ち($1)"; }

e2e_setup win2k
install_standins mmc.exe
set_setting "Defrag(MMC)" RunEnabled True
set_setting "Defrag(MMC)" ListIndex 0
set_setting "Defrag(MMC)" SelectDrive 00100000000000000000000000  # C:
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
# The task after it shows that the run goes on.
mapfile -t ini < <(custom_slot 1 "次のタスク" "$(journal_command NEXT 0)" 1)
write_custom_ini "${ini[@]}"
export DT_MMC_ROWS="ローカル ディスク (C:)" DT_MMC_WORK_MS=1500

# run_case NAME LINE...: one /AUTORUN run; the log holds the start, then the
# LINEs in order, then the next task and the end of the run; the tool it
# started is seen running, and gone at the end.
run_case() {
  local name="$1" i; shift
  rm -f "$E2E_STANDIN_JOURNAL" "$E2E_LOG" "$E2E_DIR/journal.txt"
  start_program /AUTORUN
  if [ "$name" != old ]; then
    wait_journal 20 mmc.exe "start $msc" || true
    check "[$name] the tool is seen running" mmc_running
  fi
  check "[$name] the run ends the program by itself" wait_exit 120
  check "[$name] logged: the limit, the tool ended, then the next task and the end" log_in_order \
    "デフラグ(MMC)実行" "$@" "次のタスク実行" "全タスク完了"
  check "[$name] the next task ran" equals "$(journal_lines | tr '\n' ',')" "NEXT start,NEXT end,"
  check "[$name] no mmc.exe left" no_mmc_left
}

echo "# the tool stops answering where the program sends it something"
# Fields: DT_MMC_HANG | the step named in the limit line
hang_cases=(
  "shown|リストビューの無効化"
  "count:1|リストビューの項目数の取得"
  "count:2|リストビューの項目の読み取り"
  "getitem|リストビューの項目の読み取り"
  "setitem|リストビューの項目の選択"
)
for case in "${hang_cases[@]}"; do
  IFS='|' read -r point step <<<"$case"
  export DT_MMC_HANG="$point"
  run_case "$point" "起動:$command_line" "デフラグを起動 TaskID:*" "$(answer_limit "$step")" "デフラグを強制終了しました"
  check "[$point] it stopped answering there and never woke" \
    bash -c 'grep -qx "hang ${2%%:*}" <<<"$1" && ! grep -q "^awake" <<<"$1"' _ "$(tool_journal mmc.exe)" "$point"
  check "[$point] no drive was started" bash -c '! grep -q "^defragment" <<<"$1"' _ "$(tool_journal mmc.exe)"
done

echo "# the tool stops answering where the program only posts to it: the waits' limits"
set_setting "Defrag(MMC)" ButtonWaitSeconds 3
export DT_MMC_HANG=press
run_case "press" "最適化ボタンを押す" "待ち時間の上限(3秒)を超えました：最適化ボタンの非活性化待ち" "全タイマー終了" \
  "デフラグを強制終了しました"
check "[press] asleep at the press" bash -c 'grep -qx "hang press" <<<"$1"' _ "$(tool_journal mmc.exe)"

export DT_MMC_HANG=close
run_case "close" "設定数到達 デフラグを終了します" "全タイマー終了" "デフラグを強制終了しました"
check "[close] the drive was done, then it would not close" \
  equals "$(tool_journal mmc.exe | grep -vE '^(start|done) ' | tr '\n' ',')" \
  'defragment ローカル ディスク (C:) list-disabled,completion closed,hang close,'
unset DT_MMC_HANG

echo "# the tool's windows never come up: the launch limit"
set_setting "Defrag(MMC)" LaunchWaitSeconds 3
export DT_MMC_LATE_MS=60000
run_case "late" "デフラグを起動 TaskID:*" "待ち時間の上限(3秒)を超えました：デフラグのウィンドウ表示待ち" \
  "デフラグを強制終了しました"
unset DT_MMC_LATE_MS

echo "# an old instance that does not answer and will not close"
(exec env DT_MMC_HANG=shown "$DT_WINE" 'C:\windows\system32\mmc.exe' 'C:\old.msc' </dev/null >/dev/null 2>&1) &
old_pid=$!
E2E_PIDS+=("$old_pid")
check "[old] the old instance is up" driver wait MMCMainFrame "ディスク デフラグ ツール" 60000
check "[old] and seen running" mmc_running
wait_journal 10 mmc.exe "hang shown" || true
run_case "old" "現在起動中のデフラグの終了処理 - 開始" "待ち時間の上限(3秒)を超えました：起動中のデフラグの終了待ち" \
  "現在起動中のデフラグの終了処理 - 終了" "起動中のデフラグを強制終了しました"
check "[old] it was ended" wait_exit 20 "$old_pid"
check "[old] no new tool was started" bash -c '! grep -qxF "start $2" <<<"$1"' _ "$(tool_journal mmc.exe)" "$msc"
set_setting "Defrag(MMC)" LaunchWaitSeconds 7200

echo "# the task time limit over the whole task"
set_setting Settings TaskTimeLimit 1
export DT_MMC_FAULT=stuck
run_case "time limit" "最適化ボタンの非活性化確認完了" "時間制限(1分)を超えたため終了します:$command_line" "全タイマー終了" \
  "デフラグを強制終了しました"
check "[time limit] the drive had been started" bash -c 'grep -q "^defragment ローカル ディスク (C:)" <<<"$1"' _ "$(tool_journal mmc.exe)"
e2e_finish
