#!/usr/bin/env bash
# The status line under the task list: the running task with its number on
# the left and its time apart on the right, moving on while the run goes;
# the run's times and tally after it (the tally apart), and the same at the
# next start, read back from the run's record.
source "$(dirname "$0")/../lib.sh"

status_id=108  # frmMain::IdLblStatus
right_id=109   # frmMain::IdLblStatusRight
# Both parts, " | " between them when the right one says something.
status() {
  local left right
  left=$(driver ctltext DusktenderMain "$1" $status_id) || return 1
  right=$(driver ctltext DusktenderMain "$1" $right_id) || return 1
  echo "$left${right:+ | $right}"
}
status_matches() { [[ "$(status "$1")" =~ $2 ]]; }

local_appdata_win=$(wine_quiet cmd /c echo %LOCALAPPDATA% | tr -d '\r')
last_run="$(wine_quiet winepath -u "$local_appdata_win" | tr -d '\r')/Dusktender/LastRun.log"
tally=' \| 2 件中 1 件正常終了、1 件エラー終了'  # a pattern: the bar escaped

e2e_setup winxp
set_setting Settings RunShutdown False
mapfile -t ini < <(custom_slot 1 "夜のA" "$(journal_command A 8)" 0; custom_slot 2 "夜のB" "cmd.exe /c exit 3" 1)
write_custom_ini "${ini[@]}"
rm -f "$last_run"

start_program
check "main window appears" driver wait DusktenderMain Dusktender 60000
check "no run yet, nothing to say" equals "$(status Dusktender)" ""
# The running task's time as shown, in seconds.
shown_seconds() {
  local minutes seconds
  read -r minutes seconds < <(status "夜のAの実行中" | sed -nE 's/^実行中 1\/2: 夜のA \| 経過 ([0-9]+)分([0-5][0-9])秒$/\1 \2/p') || return 1
  echo $((minutes * 60 + 10#$seconds))
}
clicked=$(now_ms)
driver command DusktenderMain Dusktender 105 >/dev/null  # 実行(&R)
check "the first task by number and name, with its time" \
  wait_for 30 status_matches "夜のAの実行中" '^実行中 1/2: 夜のA \| 経過 [0-9]+分[0-5][0-9]秒$'
first=$(shown_seconds || echo none)
since=$((($(now_ms) - clicked) / 1000))
check "its time counts from the task's start: $first s shown, $since s after the click" test "$first" -le "$since"
moved_on() { local now; now=$(shown_seconds) && ((now > first)); }
check "its time moves on while it runs" wait_for 30 moved_on
check "after the run, its start and its tally" wait_for 60 status_matches Dusktender "^前回の実行 [0-9]+/[0-9]+ [0-9:]{5}〜[0-9:]{5}$tally\$"
driver close DusktenderMain Dusktender >/dev/null || true
check "the program ends" wait_exit 30

start_program
check "main window appears again" driver wait DusktenderMain Dusktender 60000
check "the next start reads the tally from the record" status_matches Dusktender "^前回の実行 .*$tally\$"
driver close DusktenderMain Dusktender >/dev/null || true
check "the program ends again" wait_exit 30
e2e_finish
