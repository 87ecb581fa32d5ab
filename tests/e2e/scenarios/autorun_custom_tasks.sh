#!/usr/bin/env bash
# /AUTORUN with three custom tasks that start real programs, ticked in a
# stored order: each starts only after the one before it has ended, its start
# is logged with its command line, the log file holds every line of the run,
# and auto end closes the program.
source "$(dirname "$0")/../lib.sh"

e2e_setup winxp
mapfile -t ini < <(custom_slot 1 "夜のA" "$(journal_command A 1)" 2
                   custom_slot 2 "夜のB" "$(journal_command B 2)" 0
                   custom_slot 3 "夜のC" "$(journal_command C 1)" 1
                   custom_slot 4 "使わない" "$(journal_command X 1)" 3 False)
write_custom_ini "${ini[@]}"
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False

start_program /AUTORUN
check "program ends by itself" wait_exit 120
check "tasks ran one after the other in the stored order" \
  equals "$(journal_lines | tr '\n' ',')" "B start,B end,C start,C end,A start,A end,"
for line in "コマンド\"/AUTORUN\"を確認" "全タスク数:15" "使用できるタスク数:4"; do
  check "start-up logged: $line" log_has "$line"
done
expected_run=(
  "実行" "スクリーンセーバーの起動抑止オプション:True" "スクリーンセーバーの起動抑止" "スリープ抑止"
  # One result line per task that ran, as it ends, its time given as m分s秒 here.
  "夜のB実行:True" "キャンセル:False" "夜のB実行" "起動:$(journal_command B 2)" "結果:夜のB:正常終了(m分s秒)"
  "夜のC実行:True" "キャンセル:False" "夜のC実行" "起動:$(journal_command C 1)" "結果:夜のC:正常終了(m分s秒)"
  "夜のA実行:True" "キャンセル:False" "夜のA実行" "起動:$(journal_command A 1)" "結果:夜のA:正常終了(m分s秒)"
  "使わない実行:False" "キャンセル:False"
  "スクリーンセーバーの起動抑止オプション:True" "スクリーンセーバーの起動抑止解除" "スリープ抑止解除"
  "終了タスク実行:False" "キャンセル:False" "全タスク完了"
  "自動終了オプション:True" "キャンセル:False" "Dusktenderを終了します"
  # The tasks are released at the unload; the snap-in task logs its timers' end.
  "全タイマー終了")
check "the log file holds every line of the run, in order" \
  equals "$(log_lines | sed -n '/^実行$/,$p' | sed -E 's/^(結果:.*)\([0-9]+分[0-9]+秒\)$/\1(m分s秒)/')" \
         "$(printf '%s\n' "${expected_run[@]}")"
task_times() { log_lines | sed -nE 's/^結果:夜の(.):.*\(0分([0-9]+)秒\)$/\1\2/p' | tr '\n' ','; }
check "each task's time: B 2 s or more, C and A 1 s or more (under 10 s)" \
  bash -c '[[ "$1" =~ ^B[2-9],C[1-9],A[1-9],$ ]] || { echo "       times: $1"; false; }' _ "$(task_times)"
check "ticks and places stored back in the file" \
  bash -c 'grep -q "^ListIndex=0" <<<"$1" && grep -c "^Usual=True" <<<"$1" | grep -qx 4' _ "$(custom_ini_text)"
check "settings saved at the end" equals "$(get_setting Settings AutoEnd)" "True"
e2e_finish
