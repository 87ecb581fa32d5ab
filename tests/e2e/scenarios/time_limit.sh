#!/usr/bin/env bash
# TaskTimeLimit=1 under /AUTORUN: a custom task that never ends and one whose
# child never ends are each ended after a minute with the limit line, nothing
# of them is left running, the next task runs and the finish action comes.
source "$(dirname "$0")/../lib.sh"

# Wine's own programs, told apart by their counts: A never ends, B's cmd waits
# for a ping that never ends.
endless_a="ping -n 100001 127.0.0.1"
endless_b="cmd.exe /c ping -n 100002 127.0.0.1 >nul"

e2e_setup winxp
mapfile -t ini < <(custom_slot 1 "止まらないA" "$endless_a" 0
                   custom_slot 2 "子が止まらないB" "$endless_b" 1
                   custom_slot 3 "次のC" "$(journal_command C 1)" 2)
write_custom_ini "${ini[@]}"
set_setting Settings TaskTimeLimit 1
set_setting Settings FinishAction 4
set_setting Settings RunShutdown True
set_setting Settings AutoEnd True

start_program /AUTORUN
check "A started and logged" wait_log 60 "起動:$endless_a"
check "A runs" running "ping -n 100001"
check "A ended at the limit, with its line" wait_log 120 "時間制限(1分)を超えたため終了します:$endless_a"
check "A is gone" gone_within 10 "ping -n 100001"
check "B started and logged" wait_log 30 "起動:$endless_b"
check "B's child runs" running "ping -n 100002"
check "B ended at the limit, with its line" wait_log 120 "時間制限(1分)を超えたため終了します:$endless_b"
check "B's cmd and its child are gone" gone_within 10 "100002"
message=$(driver answer Dusktender 60000 || true)
check "the finish action's message comes, with the two tasks that did not end normally" \
  equals "$(head -n 2 <<<"$message")" $'全てのタスクが完了しました。\n2 件のタスクが正常に終了しませんでした。'
check "the program ends after the box is closed" wait_exit 30
check "C ran after them" equals "$(journal_lines | tr '\n' ',')" "C start,C end,"
check "the run's lines in order" log_in_order \
  "止まらないA実行" "起動:$endless_a" "時間制限(1分)を超えたため終了します:$endless_a" \
  "子が止まらないB実行" "起動:$endless_b" "時間制限(1分)を超えたため終了します:$endless_b" \
  "次のC実行" "起動:*" "終了タスク実行" "全タスク完了"
check "the results: two ended at the limit, C ended well" log_in_order \
  "結果:止まらないA:時間制限で終了(1分*" "結果:子が止まらないB:時間制限で終了(1分*" "結果:次のC:正常終了(*"
check "one limit line for each, none for C" \
  equals "$(log_lines | grep -c '^時間制限(1分)')" 2
e2e_finish
