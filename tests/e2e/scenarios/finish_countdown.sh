#!/usr/bin/env bash
# The countdown before the session ends, under /AUTORUN after a short custom
# task: シャットダウンしない keeps the session and the program (back to editing, the ticked
# auto-end not taken); left alone, the title counts down and at zero the
# shutdown comes, which under Wine ends every program of the session.
source "$(dirname "$0")/../lib.sh"

countdown_setup() {  # countdown_setup SECONDS
  e2e_setup win10
  write_custom_ini "$(custom_slot 1 "夜のA" "$(journal_command A 1)" 0)"
  set_setting Settings FinishCountdown "$1"
}

echo "# シャットダウンしない"
# Long enough that the click comes before zero however busy the machine is.
countdown_setup 30
set_setting Settings AutoEnd True
start_program /AUTORUN
check "countdown window after the task" driver wait DusktenderForm "シャットダウンまであと 30 秒" 60000
check "log: the countdown began" log_has "終了動作まで30秒待ちます"
message_matches() { [[ "$(driver ctltext DusktenderForm "" 400)" =~ ^すべてのタスクが終わりました。(30|29|28)\ 秒後にシャットダウンします。$ ]]; }
check "the message says the tasks are done and what comes" message_matches
check "the buttons name the action" \
  equals "$(driver ctltext DusktenderForm "" 2)/$(driver ctltext DusktenderForm "" 401)" "シャットダウンしない(&C)/今すぐシャットダウン(&N)"
check "シャットダウンしない clicked" driver click DusktenderForm "" 2
check "the countdown window goes" driver gone DusktenderForm "" 10000
check "the run ends and the window returns to editing" wait_log 30 "終了"
check "log: stopped" log_has "終了動作を中止しました"
check "log: the auto-end was not taken" log_lacks "Dusktenderを終了します"
check "the program is still running, its own title back" driver wait DusktenderMain Dusktender 10000
main_state() { driver state "$(driver find DusktenderMain Dusktender)"; }
check "the main window is enabled again" bash -c '[[ "$1" == *" enabled "* ]] || { echo "       state: $1"; false; }' _ "$(main_state)"
driver close DusktenderMain Dusktender >/dev/null || true
check "the program ends when its window is closed" wait_exit 30

echo "# left alone"
countdown_setup 3
start_program /AUTORUN
check "the countdown window: 3 seconds" driver wait DusktenderForm "シャットダウンまであと 3 秒" 60000
check "it counts down: 1 second" driver wait DusktenderForm "シャットダウンまであと 1 秒" 10000
check "at zero the shutdown ends the program" wait_exit 60
check "log: the countdown began" log_has "終了動作まで3秒待ちます"
check "log: not stopped" log_lacks "終了動作を中止しました"
e2e_finish
