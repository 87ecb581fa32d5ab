#!/usr/bin/env bash
# The finish actions as Wine performs them: the closing message (then auto
# end), and log off, which ends every program of the session, Dusktender
# through its own unload.
source "$(dirname "$0")/../lib.sh"

e2e_setup win10
set_setting Settings FinishAction 4
set_setting Settings AutoEnd True
start_program /AUTORUN
check "message box at the end" equals "$(driver answer Dusktender 60000)" "全てのタスクが完了しました。"
check "the program ends after the box is closed" wait_exit 30
check "log: finish action ran" log_has "終了タスク実行"
check "log: auto end" log_has "Dusktenderを終了します"

e2e_setup winxp
mapfile -t ini < <(custom_slot 1 "待ち" "$(journal_command wait 3)" 0)
write_custom_ini "${ini[@]}"
set_setting Settings FinishAction 2
set_setting Settings Force False
start_program /AUTORUN
# The run's start saved the settings and the place: removed while a task
# runs, only the unload at log off writes them again.
check "the task runs" driver wait DusktenderMain "待ちの実行中" 60000
delete_setting Settings FinishAction
delete_setting WindowPos frmMain_Left
check "log off ends the program" wait_exit 60
check "log: finish action ran" log_has "終了タスク実行"
check "settings saved by the unload at log off" equals "$(get_setting Settings FinishAction)" "2"
check "the main window stored its place at log off" bash -c '[[ "$1" =~ ^-?[0-9]+$ ]]' _ "$(get_setting WindowPos frmMain_Left)"
e2e_finish
