#!/usr/bin/env bash
# RunTimeLimit=1 under /AUTORUN, with no limit per task: a first task of a
# few seconds, then one that never ends. At the whole run's minute the
# endless tool is ended with the run's line, the task after it is left out
# as 中止, and the finish action comes as usual.
source "$(dirname "$0")/../lib.sh"

endless="ping -n 100003 127.0.0.1"

e2e_setup winxp
mapfile -t ini < <(custom_slot 1 "最初のA" "$(journal_command A 3)" 0
                   custom_slot 2 "止まらないB" "$endless" 1
                   custom_slot 3 "残りのC" "$(journal_command C 1)" 2)
write_custom_ini "${ini[@]}"
set_setting Settings RunTimeLimit 1
set_setting Settings FinishAction 4
set_setting Settings RunShutdown True

start_program /AUTORUN
check "B started" wait_log 60 "起動:$endless"
check "the whole run's limit ends it" \
  wait_log 120 "実行全体の時間制限(1分)に達したため、残りのタスクを中止します"
check "B is gone" gone_within 10 "ping -n 100003"
message=$(driver answer Dusktender 60000 || true)
check "the finish action's message comes, naming the two tasks that did not end normally" \
  equals "$(head -n 2 <<<"$message")" $'全てのタスクが完了しました。\n2 件のタスクが正常に終了しませんでした。'
check "... with the run's result lines" said "$message" "結果:残りのC:中止(0分0秒)"
check "... B's among them" bash -c '[[ "$1" == *"結果:止まらないB:時間制限で終了("* ]]' _ "$message"
check "A ran, C never started" equals "$(journal_lines | tr '\n' ',')" "A start,A end,"
check "B ended as at a limit, C left out, then the finish action" log_in_order \
  "結果:最初のA:正常終了*" "止まらないB実行" "起動:$endless" \
  "実行全体の時間制限(1分)に達したため、残りのタスクを中止します" "結果:止まらないB:時間制限で終了(*" \
  "残りのC実行:True" "キャンセル:False" "結果:残りのC:中止(0分0秒)" "終了タスク実行" "全タスク完了"
check "no task limit line" bash -c '! grep -q "を超えたため終了します" <(iconv -f CP932 -t UTF-8 "$1")' _ "$E2E_LOG"
# When the log first has LINE, in seconds (its lines are stamped to the second).
logged_at() {
  local text stamp
  text=$(iconv -f CP932 -t UTF-8 "$E2E_LOG" | tr -d '\r')
  stamp=$(awk -v line="$1" 'substr($0, 21) == line { print substr($0, 1, 19); exit }' <<<"$text")
  [ -n "$stamp" ] && date -d "${stamp//\//-}" +%s
}
limit_after=$(($(logged_at "実行全体の時間制限(1分)に達したため、残りのタスクを中止します") - $(logged_at "実行")))
check "the limit came at the run's minute, not before (${limit_after} s after the start)" test "$limit_after" -ge 59
b_seconds() {
  local line; line=$(log_lines | grep '^結果:止まらないB:')
  [[ "$line" =~ ^結果:止まらないB:時間制限で終了\(([0-9]+)分([0-9]+)秒\)$ ]] || { echo "       $line"; return 1; }
  ((BASH_REMATCH[1] * 60 + BASH_REMATCH[2] >= 30)) || { echo "       $line"; return 1; }
}
check "B took what was left of the minute (30 s or more)" b_seconds
driver close DusktenderMain "" >/dev/null
check "the program ends" wait_exit 30
e2e_finish
