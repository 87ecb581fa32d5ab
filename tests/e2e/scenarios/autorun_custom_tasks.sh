#!/usr/bin/env bash
# /AUTORUN with three custom tasks that start real programs, ticked in a
# stored order: each starts only after the one before it has ended, its start
# is logged with its command line, the log file holds every line of the run,
# and auto end closes the program.
source "$(dirname "$0")/../lib.sh"

e2e_setup winxp
# Ticks and places in hand-written forms, one tick missing: the program must
# write each back in its own form.
mapfile -t ini < <(custom_slot 1 "夜のA" "$(journal_command A 1)" 02 1
                   custom_slot 2 "夜のB" "$(journal_command B 3)" +0 | sed 's/^Usual=True$/Usual=-1/'
                   custom_slot 3 "夜のC" "$(journal_command C 1)" 001 true
                   custom_slot 4 "使わない" "$(journal_command X 1)" 3 | grep -v '^RunEnabled=')
write_custom_ini "${ini[@]}"
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False

start_program /AUTORUN
# The run's start saves the settings; removed after it, only the end's save
# can bring them back.
check "the first task runs" driver wait DusktenderMain "夜のBの実行中" 60000
delete_setting Settings AutoEnd
delete_setting Settings RunShutdown
check "program ends by itself" wait_exit 120
check "tasks ran one after the other in the stored order" \
  equals "$(journal_lines | tr '\n' ',')" "B start,B end,C start,C end,A start,A end,"
for line in "コマンド\"/AUTORUN\"を確認" "全タスク数:15" "使用できるタスク数:4"; do
  check "start-up logged: $line" log_has "$line"
done
expected_run=(
  "実行" "スクリーンセーバーの起動抑止オプション:True" "スクリーンセーバーの起動抑止" "スリープ抑止"
  # One result line per task that ran, as it ends, its time given as m分s秒 here.
  "夜のB実行:True" "キャンセル:False" "夜のB実行" "起動:$(journal_command B 3)" "結果:夜のB:正常終了(m分s秒)"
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
# At least as long as its tool works; a minute would be a wait gone wrong.
task_times_fit() {
  local -A least=([B]=3 [C]=1 [A]=1)
  local name minutes seconds n=0
  while read -r name minutes seconds; do
    n=$((n + 1))
    ((minutes == 0 && seconds >= ${least[$name]:-60})) || { echo "       $name took ${minutes}分${seconds}秒"; return 1; }
  done < <(log_lines | sed -nE 's/^結果:夜の(.):.*\(([0-9]+)分([0-9]+)秒\)$/\1 \2 \3/p')
  ((n == 3)) || { echo "       $n result lines"; return 1; }
}
check "each task's time: B 3 s or more, C and A 1 s or more, each under a minute" task_times_fit
check "ticks and places stored back in their own forms" \
  equals "$(slot_keys | head -4)" "$(printf '%s\n' "[1] True True 2" "[2] True True 0" "[3] True True 1" "[4] True False 3")"
check "settings saved at the end" \
  equals "$(get_setting Settings AutoEnd)/$(get_setting Settings RunShutdown)" "True/False"
e2e_finish
