#!/usr/bin/env bash
# The scheduled night as Task Scheduler 2.0 XML. On XP the dialog registers
# the first interface's job; /EXPORTTASK writes that night as the task the
# dialog registers on Vista and later (UTF-16 with its mark, the golden
# file's task in this folder from today on), and Wine's schtasks accepts it.
# Then on Windows 10 the old job is shown and replaced by a 2.0 task at the
# next OK, and raising the run's limit updates the task's maximum run time.
# Wine keeps of a 2.0 task only its settings (empty triggers, principal and
# action) and runs no 2.0 task: the XML's other parts are checked against
# the golden file through the export and in the Windows tests.
source "$(dirname "$0")/../lib.sh"

job="$WINEPREFIX/drive_c/windows/tasks/Dusktender.job"
tasks="$WINEPREFIX/drive_c/windows/system32/tasks"
caption="スケジュール設定"
chk_enabled=100 txt_hour=102 txt_minute=104 chk_sunday=106 chk_wake=113
menu_schedule=218 menu_time_limit=217 txt_run_minutes=103
golden="$(dirname "$0")/../../logic/fixtures/night-task.xml"
export_file="$E2E_DIR/night.xml"

open_dialog() {
  driver command DusktenderMain Dusktender $menu_schedule >/dev/null
  driver wait DusktenderForm "$caption" 30000
}
ok_and_gone() { driver click DusktenderForm "$caption" 1 >/dev/null && driver gone DusktenderForm "$caption" 10000; }
checked() { driver checked DusktenderForm "$caption" "$1"; }
# A file of the scheduler's as UTF-8 text without CRs (UTF-16 when it starts with its mark).
xml_text() {
  if [ "$(head -c 2 "$1" | od -An -t x1 | tr -d ' ')" = "fffe" ]; then
    iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r'
  else
    tr -d '\r' < "$1"
  fi
}
element() { grep -o "<$2>[^<]*</$2>" <<<"$(xml_text "$1")" | head -1; }
# export_night: /EXPORTTASK into the program folder; its exit code, its standard error in export.err.
export_night() {
  local code=0
  rm -f "$export_file"
  (cd "$E2E_DIR" && "$DT_WINE" "$E2E_DIR/Dusktender.exe" /EXPORTTASK "$E2E_WIN_DIR\\night.xml" \
    </dev/null >/dev/null 2>"$E2E_DIR/export.err") || code=$?
  echo "$code"
}
export_said() { iconv -f CP932 -t UTF-8 "$E2E_DIR/export.err" 2>/dev/null | tr -d '\r' | grep -qxF -- "$1"; }

e2e_setup winxp
set_setting Settings RunTimeLimit 600
set_setting Settings FinishCountdown 60
rm -f "$job" "$tasks/Dusktender" "$tasks/DusktenderExport"
wine_quiet net start Schedule >/dev/null || true

check "[export] nothing scheduled: exit code 1" equals "$(export_night)" 1
check "[export] said on standard error" export_said "スケジュールが登録されていないため、書き出すタスクがありません。"
check "[export] no file written" test ! -e "$export_file"

start_program
check "the main window shows" driver wait DusktenderMain Dusktender 60000
check "[XP] the dialog opens" open_dialog
driver click DusktenderForm "$caption" $chk_enabled >/dev/null
driver settext DusktenderForm "$caption" $txt_hour 22 >/dev/null
driver settext DusktenderForm "$caption" $txt_minute 30 >/dev/null
for day in 1 3 5; do driver click DusktenderForm "$caption" $((chk_sunday + day)) >/dev/null; done
driver click DusktenderForm "$caption" $chk_wake >/dev/null
check "[XP] OK closes it" ok_and_gone
check "[XP] a job of the first interface is registered" test -f "$job"
check "[XP] the log says where" log_has "スケジュールの登録先:タスク スケジューラ 1.0"

day_before=$(date +%F)
check "[export] written: exit code 0" equals "$(export_night)" 0
day_after=$(date +%F)
check "[export] UTF-16 with its mark" equals "$(head -c 2 "$export_file" | od -An -t x1 | tr -d ' ')" "fffe"
exported=$(xml_text "$export_file")
start_day=$(grep -oE '<StartBoundary>[0-9]{4}-[0-9]{2}-[0-9]{2}' <<<"$exported" | cut -c16-)
# (The day of the export: midnight may fall between the two looks at the clock.)
from_today() { [ "$start_day" = "$day_before" ] || equals "$start_day" "$day_after"; }
check "[export] from today on" from_today
# The golden file's night (600 minutes, a 60-second countdown), in this program folder from today on.
expected=$(tr -d '\r' < "$golden" | sed -e "s|C:\\\\Tools &amp; Co\\\\夜間|${E2E_WIN_DIR//\\/\\\\}|g" -e "s|2026-12-14T|${start_day}T|")
check "[export] the task the dialog registers: the golden file's" equals "$exported" "$expected"
export_rc=0
wine_quiet schtasks /Create /TN DusktenderExport /XML "$E2E_WIN_DIR\\night.xml" >/dev/null 2>&1 || export_rc=$?
check "[export] Wine's schtasks /Create /XML accepts it" equals "$export_rc" 0
check "[export] the scheduler keeps it" test -f "$tasks/DusktenderExport"
check "[export] with its maximum run time" equals "$(element "$tasks/DusktenderExport" ExecutionTimeLimit)" \
  "<ExecutionTimeLimit>PT10H37M</ExecutionTimeLimit>"
wine_quiet schtasks /Delete /TN DusktenderExport /F >/dev/null 2>&1 || true

driver close DusktenderMain Dusktender >/dev/null
check "[XP] the program ends" wait_exit 30

# The same prefix as Windows 10: the old job is what the dialog shows.
wine_said reg add 'HKCU\Software\Wine' /v Version /d win10 /f
start_program
check "[10] the main window shows" driver wait DusktenderMain Dusktender 60000
check "[10] the dialog opens" open_dialog
check "[10] the old job shown: switched on, at its time" \
  equals "$(checked $chk_enabled) $(driver ctltext DusktenderForm "$caption" $txt_hour):$(driver ctltext DusktenderForm "$caption" $txt_minute)" "1 22:30"
check "[10] OK closes it" ok_and_gone
check "[10] a task of the second interface is registered" test -f "$tasks/Dusktender"
check "[10] the old job is gone" test ! -e "$job"
check "[10] the log says it replaced the job" \
  log_has "スケジュールの登録先:タスク スケジューラ 2.0(1.0 のジョブを置き換えました)"
check "[10] waking the machine" equals "$(element "$tasks/Dusktender" WakeToRun)" "<WakeToRun>true</WakeToRun>"
check "[10] a second start ignored while one runs" \
  equals "$(element "$tasks/Dusktender" MultipleInstancesPolicy)" "<MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>"
check "[10] its maximum run time" equals "$(element "$tasks/Dusktender" ExecutionTimeLimit)" \
  "<ExecutionTimeLimit>PT10H37M</ExecutionTimeLimit>"

# The run's limit raised in its own dialog: the task follows at once.
driver command DusktenderMain Dusktender $menu_time_limit >/dev/null
check "[10] the time-limit dialog opens" driver wait DusktenderForm "タスクの時間制限" 30000
driver settext DusktenderForm "タスクの時間制限" $txt_run_minutes 240 >/dev/null
driver click DusktenderForm "タスクの時間制限" 1 >/dev/null
check "[10] it closes" driver gone DusktenderForm "タスクの時間制限" 10000
check "[10] the task's maximum run time follows (240 + 4 countdowns of 1 + 23 + 10 minutes)" \
  equals "$(element "$tasks/Dusktender" ExecutionTimeLimit)" "<ExecutionTimeLimit>PT4H37M</ExecutionTimeLimit>"
check "[10] the update is logged" log_has "スケジュールの最大実行時間を更新しました:277分"

check "[10] the dialog opens again" open_dialog
check "[10] the task shown switched on" equals "$(checked $chk_enabled)" 1
driver click DusktenderForm "$caption" $chk_enabled >/dev/null
check "[10] OK closes it" ok_and_gone
check "[10] unticked: the task is deleted" test ! -e "$tasks/Dusktender"
check "[10] the removal is logged" log_has "スケジュール削除"

driver close DusktenderMain Dusktender >/dev/null
check "[10] the program ends" wait_exit 30
e2e_finish
