#!/usr/bin/env bash
# The schedule dialog driven from outside, on XP (Windows 2000 and XP keep
# the first interface's job; Vista and later: schedule_task2.sh): OK
# registers the Dusktender job in Wine's Task Scheduler, whose stored job file holds the command line, the
# working folder, the time, the days, the flags and the time limit (RunTimeLimit,
# the countdown and the finish watch, plus a margin); raising the run's limit
# in its own dialog updates the registered job at once; the dialog opened
# again shows it; unticking removes it. (A scheduler that refuses is shown
# and logged: the Windows tests give the program one. Wine's starts its
# service on the first request, so it cannot be made to refuse here.)
source "$(dirname "$0")/../lib.sh"

# Wine's prefix names the scheduler's folder in lower case.
job="$WINEPREFIX/drive_c/windows/tasks/Dusktender.job"
caption="スケジュール設定"
# Control ids of the dialog.
chk_enabled=100 txt_hour=102 txt_minute=104 chk_every_day=105 chk_sunday=106 chk_wake=113
menu_schedule=218 menu_time_limit=217 txt_run_minutes=103

# Little-endian numbers and UTF-16 texts of the job file, at byte offsets.
u16() { od -An -t u2 -j "$1" -N 2 "$job" | tr -d ' '; }
u32() { od -An -t u4 -j "$1" -N 4 "$job" | tr -d ' '; }
# The job file's texts in order (application, parameters, working folder,
# author, comment), one per line; each is a count of characters with its NUL, then UTF-16.
job_texts() {
  local at=70 i count
  for i in 1 2 3; do
    count=$(u16 $at)
    dd if="$job" bs=1 skip=$((at + 2)) count=$((count * 2)) status=none | iconv -f UTF-16LE -t UTF-8 | tr -d '\0'
    echo
    at=$((at + 2 + count * 2))
  done
}
# The first trigger: start time, type (1 daily, 2 weekly) and weekly days.
trigger_field() {  # trigger_field OFFSET_IN_TRIGGER
  local at=$(( $(u16 22) + 2 + $1 ))
  u16 $at
}
open_dialog() {
  driver command DusktenderMain Dusktender $menu_schedule >/dev/null
  driver wait DusktenderForm "$caption" 30000
}
ok_and_gone() { driver click DusktenderForm "$caption" 1 >/dev/null && driver gone DusktenderForm "$caption" 10000; }
checked() { driver checked DusktenderForm "$caption" "$1"; }
days_ticked() {
  local id out=""
  for id in $(seq $chk_sunday $((chk_sunday + 6))); do out+=$(checked $id); done
  echo "$out"
}

e2e_setup winxp
set_setting Settings RunTimeLimit 600
rm -f "$job"
wine_quiet net start Schedule >/dev/null || true
start_program
check "the main window shows" driver wait DusktenderMain Dusktender 60000

check "the dialog opens" open_dialog
check "no job yet: shown switched off" equals "$(checked $chk_enabled)" 0
check "at the default time" equals "$(driver ctltext DusktenderForm "$caption" $txt_hour):$(driver ctltext DusktenderForm "$caption" $txt_minute)" "3:00"
driver click DusktenderForm "$caption" $chk_enabled >/dev/null
driver settext DusktenderForm "$caption" $txt_hour 22 >/dev/null
driver settext DusktenderForm "$caption" $txt_minute 30 >/dev/null
for day in 1 3 5; do driver click DusktenderForm "$caption" $((chk_sunday + day)) >/dev/null; done
driver click DusktenderForm "$caption" $chk_wake >/dev/null
check "OK closes it" ok_and_gone

check "the job file is there" test -f "$job"
exe_win="$E2E_WIN_DIR\\Dusktender.exe"
check "it runs the program of the folder with /AUTORUN, in that folder" \
  equals "$(job_texts)" "$(printf '%s\n%s\n%s' "$exe_win" "/AUTORUN" "$E2E_WIN_DIR")"
check "at 22:30" equals "$(trigger_field 16):$(trigger_field 18)" "22:30"
check "weekly on Monday, Wednesday and Friday" equals "$(trigger_field 32) $(trigger_field 38)" "2 42"
# 600 minutes, no countdown (e2e_setup), the finish watch's 2 + 3 x (5 + 2) minutes, 10 more.
check "ended by the scheduler after the whole run's limit and the finish action (633 minutes)" equals "$(u32 36)" 37980000
check "waking the machine, only while the user is logged on" equals "$(printf '0x%x' "$(u32 48)")" 0x3000
check "the registration is logged" log_has "スケジュール登録:月水金 22:30"

# The run's limit raised in its own dialog: the registered night follows at once.
driver command DusktenderMain Dusktender $menu_time_limit >/dev/null
check "the time-limit dialog opens" driver wait DusktenderForm "タスクの時間制限" 30000
driver settext DusktenderForm "タスクの時間制限" $txt_run_minutes 240 >/dev/null
driver click DusktenderForm "タスクの時間制限" 1 >/dev/null
check "it closes" driver gone DusktenderForm "タスクの時間制限" 10000
check "the job now ends the night 273 minutes after its start" equals "$(u32 36)" 16380000
check "the update is logged" log_has "スケジュールの最大実行時間を更新しました:273分"
check "the rest of the job is as registered" \
  equals "$(trigger_field 16):$(trigger_field 18) $(trigger_field 32) $(trigger_field 38)" "22:30 2 42"

check "the dialog opens again" open_dialog
check "it shows the job: switched on" equals "$(checked $chk_enabled)" 1
check "at its time" equals "$(driver ctltext DusktenderForm "$caption" $txt_hour):$(driver ctltext DusktenderForm "$caption" $txt_minute)" "22:30"
check "on its days" equals "$(checked $chk_every_day) $(days_ticked)" "0 0101010"
check "waking the machine" equals "$(checked $chk_wake)" 1
driver click DusktenderForm "$caption" $chk_enabled >/dev/null
check "OK closes it" ok_and_gone
check "unticked: the job is removed" test ! -e "$job"
check "the removal is logged" log_has "スケジュール削除"

driver close DusktenderMain Dusktender >/dev/null
check "the program ends" wait_exit 30
e2e_finish
