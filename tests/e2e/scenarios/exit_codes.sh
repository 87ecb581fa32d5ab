#!/usr/bin/env bash
# The exit code of an unattended night, which the scheduler keeps as the
# task's last result: 0 every task ended normally, 1 one did not, 2 the run
# was stopped (here キャンセル; the program then stays until it is closed).
source "$(dirname "$0")/../lib.sh"

exit_code() { local code=0; wait "$1" || code=$?; echo "$code"; }
night() {  # night COMMAND: one custom task, the program ending by itself
  e2e_setup winxp
  write_custom_ini "$(custom_slot 1 "夜" "$1" 0)"
  set_setting Settings AutoEnd True
  set_setting Settings RunShutdown False
  start_program /AUTORUN
}

night "cmd.exe /c exit 0"
check "[normal] the night ends the program" wait_exit 60
check "[normal] exit code 0" equals "$(exit_code "${E2E_PIDS[-1]}")" 0

night "cmd.exe /c exit 3"
check "[failed] the night ends the program" wait_exit 60
check "[failed] exit code 1" equals "$(exit_code "${E2E_PIDS[-1]}")" 1

night "$(journal_command long 30)"
check "[cancelled] the task runs" driver wait DusktenderMain "夜の実行中" 60000
driver command DusktenderMain "" 106 >/dev/null   # キャンセル
check "[cancelled] the run ends, the program stays" wait_log 60 "終了"
driver close DusktenderMain "" >/dev/null
check "[cancelled] closed, it ends" wait_exit 30
check "[cancelled] exit code 2" equals "$(exit_code "${E2E_PIDS[-1]}")" 2
e2e_finish
