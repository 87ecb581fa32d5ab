#!/usr/bin/env bash
# Cancel during the first of three tasks: it runs to its end, nothing after it
# starts, the program stays. Then closing the window during a run ends the
# program at once (before the running tool ends), leaving that tool alone.
source "$(dirname "$0")/../lib.sh"

e2e_setup win2k
mapfile -t ini < <(custom_slot 1 "一" "$(journal_command one 6)" 0
                   custom_slot 2 "二" "$(journal_command two 1)" 1
                   custom_slot 3 "三" "$(journal_command three 1)" 2)
write_custom_ini "${ini[@]}"
set_setting Settings AutoEnd True

start_program /AUTORUN
check "first task starts" driver wait DusktenderMain "一の実行中" 60000
driver command DusktenderMain "" 212 >/dev/null   # ログ画面表示, during the run
check "the log window opens during a run" driver wait DusktenderLog "ログ" 10000
driver command DusktenderMain "" 106 >/dev/null   # キャンセル
check "caption while waiting for the running task" driver wait DusktenderMain "実行中のタスクの終了待機中" 10000
check "back to idle after the first task" driver wait DusktenderMain Dusktender 60000
check "only the first task ran, to its end" equals "$(journal_lines | tr '\n' ',')" "one start,one end,"
check "the others are logged as cancelled" \
  equals "$(log_lines | sed -n '/^二実行:True$/,/^キャンセル/p' | tr '\n' ',')" "二実行:True,キャンセル:True,"
check "finish row logged with its tick and the cancel" log_has "終了タスク実行:True"
check "no finish action" log_lacks "終了タスク実行"
check "no auto end after a cancel" log_lacks "Dusktenderを終了します"
check "screen saver restored" log_has "スクリーンセーバーの起動抑止解除"
check "still running" driver wait DusktenderMain Dusktender 2000

# A second run, closed while its first task runs.
rm -f "$E2E_DIR/journal.txt"
driver command DusktenderMain "" 105 >/dev/null   # 実行
check "second run starts afresh" driver wait DusktenderMain "一の実行中" 30000
# The run's start saved the settings: removed now, only the way out writes it.
delete_setting Settings AutoEnd
driver close DusktenderMain "" >/dev/null || true
check "closing during a run ends the program" wait_exit 30
journal_ended() { grep -qx "one end" <<<"$(journal_lines)"; }
check "at once: before the running tool ended" bash -c '! grep -qx "one end" <<<"$1"' _ "$(journal_lines)"
# A tool left alone works on to its end; one that was stopped never writes it.
wait_for 30 journal_ended || true
check "the running tool was not stopped" equals "$(journal_lines | tr '\n' ',')" "one start,one end,"
check "settings were saved on the way out" equals "$(get_setting Settings AutoEnd)" "True"
e2e_finish
