#!/usr/bin/env bash
# A night that ends in a real shutdown (Wine ends every program of the
# session) with no LogFile set: the whole log of the run is found the next
# morning in Dusktender\LastRun.log under the user's local application data
# folder, the previous night's file replaced. With a LogFile set, both
# files have the night.
source "$(dirname "$0")/../lib.sh"

local_appdata_win=$(wine_quiet cmd /c echo %LOCALAPPDATA% | tr -d '\r')
last_run="$(wine_quiet winepath -u "$local_appdata_win" | tr -d '\r')/Dusktender/LastRun.log"
# The log helpers read the file named by E2E_LOG.
last_run_in_order() { E2E_LOG="$last_run" log_in_order "$@"; }
stamped_crlf_lines() { ! LC_ALL=C grep -avE $'^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} .*\r$' "$last_run"; }

e2e_setup winxp
wine_quiet reg delete 'HKCU\Software\Dusktender\Settings' /v LogFile /f >/dev/null
set_setting Settings FinishAction 0
set_setting Settings Force False
mapfile -t ini < <(custom_slot 1 "夜のA" "$(journal_command A 1)" 0)
write_custom_ini "${ini[@]}"
mkdir -p "$(dirname "$last_run")"
printf 'an older night\r\n' > "$last_run"

start_program /AUTORUN
check "the shutdown ends the program" wait_exit 60
check "the task ran" equals "$(journal_lines | tr '\n' ',')" "A start,A end,"
check "LastRun.log is there" test -f "$last_run"
check "the previous night's file is replaced" bash -c '! grep -q "an older night" "$1"' _ "$last_run"
check "every line time-stamped, ending in CR LF" stamped_crlf_lines
check "it holds the log from start-up to the finish action" last_run_in_order \
  "コマンド\"/AUTORUN\"を確認" "実行" "スリープ抑止" "夜のA実行" "結果:夜のA:*" "スリープ抑止解除" \
  "終了タスク実行:True" "終了タスク実行"
check "the session's end that the finish action asked for is no interruption" \
  bash -c '! iconv -f CP932 -t UTF-8 "$1" | grep -q "実行が中断されました"' _ "$last_run"

# With a LogFile, that file has the night, and so has LastRun.log.
e2e_setup winxp
set_setting Settings FinishAction 2
set_setting Settings Force False
rm -f "$last_run"
start_program /AUTORUN
check "the log off ends the program" wait_exit 60
check "the LogFile has the finish action" log_has "終了タスク実行"
check "LastRun.log beside the LogFile" last_run_in_order "実行" "終了タスク実行"
e2e_finish
