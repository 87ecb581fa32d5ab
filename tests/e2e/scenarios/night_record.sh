#!/usr/bin/env bash
# The night's record as it goes, and a second scheduled start while the
# window is open. The program killed outright mid-run, during a task named
# 「終了タスク」 (whose start line spells the run's own finish line): LastRun.log already
# holds the run's start, the started tool and the lines up to the kill, and
# the next start says (in the log and the status line) the run was not
# recorded to its end. That window left
# open and idle: a second start with /AUTORUN ends at once (no box) and the
# night runs there; while it runs, a third start is refused with a line.
source "$(dirname "$0")/../lib.sh"

local_appdata_win=$(wine_quiet cmd /c echo %LOCALAPPDATA% | tr -d '\r')
last_run="$(wine_quiet winepath -u "$local_appdata_win" | tr -d '\r')/Dusktender/LastRun.log"
last_run_lines() { E2E_LOG="$last_run" log_lines; }
last_run_in_order() { E2E_LOG="$last_run" log_in_order "$@"; }
journal_has_line() { journal_lines | grep -qx "$1"; }

e2e_setup winxp
set_setting Settings RunShutdown False
long_night=$(journal_command long 60)
mapfile -t ini < <(custom_slot 1 "終了タスク" "$long_night" 0)
write_custom_ini "${ini[@]}"
rm -f "$last_run"

start_program /AUTORUN
check "the tool starts" wait_for 60 journal_has_line "long start"
wine_quiet taskkill /f /im Dusktender.exe >/dev/null
check "the program is gone" wait_exit 30
wine_quiet taskkill /f /im ping.exe >/dev/null || true
check "LastRun.log holds the run up to the kill, though a LogFile is set" last_run_in_order \
  "コマンド\"/AUTORUN\"を確認" "実行" "スリープ抑止" "終了タスク実行" "起動:$long_night"
check "and nothing after the kill" equals "$(last_run_lines | tail -1)" "起動:$long_night"
started=$(iconv -f CP932 -t UTF-8 "$last_run" | tr -d '\r' | grep -E '^[0-9/]{10} [0-9:]{8} 実行$' | tail -1 | cut -c1-19)
last_line=$(iconv -f CP932 -t UTF-8 "$last_run" | tr -d '\r' | tail -1)

# The next start, a short task this time.
mapfile -t ini < <(custom_slot 1 "短い夜" "$(journal_command short 4)" 0)
write_custom_ini "${ini[@]}"
rm -f "$E2E_DIR/journal.txt"
start_program
check "the next start says the last run was not recorded to its end" \
  wait_log 30 "前回の実行($started)は最後まで記録されていません。最後の記録:$last_line"
check "the window is open and idle" driver wait DusktenderMain Dusktender 30000
started_short=$(awk -F'[/ :]' '{ printf "%d/%d %s:%s", $2, $3, $4, $5 }' <<<"$started")
check "and so does its status line" \
  equals "$(driver ctltext DusktenderMain Dusktender 108)" "前回の実行 $started_short〜: 最後まで記録されていません"
first=${E2E_PIDS[-1]}

start_program /AUTORUN
check "a second start with /AUTORUN ends at once, with no box" wait_exit 30
check "the open window takes the night" wait_log 30 "別の起動から自動実行を受け付けました"
check "and runs it" wait_for 30 journal_has_line "short start"
start_program /AUTORUN
check "a third start during the run ends at once too" wait_exit 30
check "the run going refuses it" wait_log 30 "実行中のため、別の起動からの自動実行は行いません"
check "the night ends in the open window" wait_log 60 "終了"
check "the task ran once, to its end" equals "$(journal_lines | tr '\n' ',')" "short start,short end,"
check "the handed-over run's record replaced the killed one" last_run_in_order \
  "別の起動から自動実行を受け付けました" "実行" "短い夜実行" "結果:短い夜:正常終了*" "全タスク完了" "終了"
check "the refusal is in it" last_run_in_order "実行中のため、別の起動からの自動実行は行いません"
driver close DusktenderMain "" >/dev/null
check "the first window closes" wait_exit 30 "$first"
e2e_finish
