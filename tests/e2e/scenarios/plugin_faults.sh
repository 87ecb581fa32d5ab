#!/usr/bin/env bash
# Plug-ins that fault or never return, each in the plug-in host of its own
# (DTHOST.exe beside the program), under /AUTORUN with TaskTimeLimit=1: one
# whose Run writes through a null pointer ends its host at once with the
# fault's code (no system box waits: the host would otherwise still be there
# at the limit), one whose Run never returns is ended at the limit; the
# program goes on each time: the next task runs, the finish action comes and
# every task has its result line.
source "$(dirname "$0")/../lib.sh"
: "${DT_TEST_PLUGINS:?}"

e2e_setup winxp
mkdir -p "$E2E_DIR/Plugin"
cp "$DT_TEST_PLUGINS/TestCrashingRun.dll" "$DT_TEST_PLUGINS/TestEndlessRun.dll" "$E2E_DIR/Plugin/"
plugin_journal_on
mapfile -t ini < <(custom_slot 1 "次の作業" "$(journal_command next 0)" 2)
write_custom_ini "${ini[@]}"
set_setting TestCrashingRun.dll RunEnabled True
set_setting TestCrashingRun.dll ListIndex 0
set_setting TestEndlessRun.dll RunEnabled True
set_setting TestEndlessRun.dll ListIndex 1
set_setting Settings TaskTimeLimit 1
set_setting Settings FinishAction 4
set_setting Settings RunShutdown True
set_setting Settings AutoEnd True

host="$E2E_WIN_DIR\\DTHOST.exe"
crashing="\"$host\" \"$E2E_WIN_DIR\\Plugin\\TestCrashingRun.dll\""
endless="\"$host\" \"$E2E_WIN_DIR\\Plugin\\TestEndlessRun.dll\""
start_program /AUTORUN
check "the faulting plug-in's host started" wait_log 60 "起動:$crashing"
check "its fault is logged with the code" wait_log 60 "プラグインが異常終了しました(例外0xC0000005):TestCrashingRun.dll"
check "the endless plug-in's host started next" wait_log 60 "起動:$endless"
check "its Run was called" wait_for 30 bash -c 'grep -qx "TestEndlessRun Run" <<<"$(tr -d "\r" < "$1")"' _ "$E2E_DIR/plugins.journal"
check "its host runs" running "TestEndlessRun.dll"
check "ended at the limit, with the limit's line" wait_log 120 "時間制限(1分)を超えたため終了します:$endless"
check "its host is gone" gone_within 10 "TestEndlessRun.dll"
message=$(driver answer Dusktender 60000 || true)
check "the finish action's message comes, with the two tasks that did not end normally" \
  equals "$(head -n 2 <<<"$message")" $'全てのタスクが完了しました。\n2 件のタスクが正常に終了しませんでした。'
check "the program ends after the box is closed" wait_exit 30
check "the next task ran after both" equals "$(journal_lines | tr '\n' ',')" "next start,next end,"
check "the faulting plug-in's Run was called in its host" \
  bash -c 'grep -qx "TestCrashingRun Run" <<<"$1"' _ "$(plugin_journal)"
check "the run's lines in order" log_in_order \
  "TestCrashingRun実行" "プラグイン開始:TestCrashingRun.dll" "起動:$crashing" \
  "プラグインが異常終了しました(例外0xC0000005):TestCrashingRun.dll" "プラグイン終了:TestCrashingRun.dll" \
  "TestEndlessRun実行" "プラグイン開始:TestEndlessRun.dll" "起動:$endless" \
  "時間制限(1分)を超えたため終了します:$endless" "プラグイン終了:TestEndlessRun.dll" \
  "次の作業実行" "終了タスク実行" "全タスク完了"
check "the results: the fault with its code, the limit, the next task well" log_in_order \
  "結果:TestCrashingRun:異常終了(例外0xC0000005)(*" "結果:TestEndlessRun:時間制限で終了(1分*" "結果:次の作業:正常終了(*"
e2e_finish
