#!/usr/bin/env bash
# /AUTORUN without auto end: the window minimised during the run stays
# minimised when the run is over (the program stays, waiting for the user).
source "$(dirname "$0")/../lib.sh"

e2e_setup win10
mapfile -t ini < <(custom_slot 1 "夜のA" "$(journal_command A 3)" 0)
write_custom_ini "${ini[@]}"
set_setting Settings RunShutdown False

start_program /AUTORUN
check "the run starts" driver wait DusktenderMain "夜のAの実行中" 60000
main=$(driver find DusktenderMain "夜のAの実行中")
driver post "$main" 0x0112 0xF020 0 >/dev/null   # WM_SYSCOMMAND SC_MINIMIZE, as the title bar's button
check "minimised during the run" driver state "$main" "visible enabled minimized" 10000
check "the run ends without ending the program" wait_log 60 "終了"
# The run is over once the window's thread reads its messages again: what
# would show the window again after the run has happened by then.
check "the window answers after the run" driver sync DusktenderMain "" 30000
check "still minimised after the run" equals "$(driver state "$main")" "visible enabled minimized"
driver close DusktenderMain "" >/dev/null
check "the program ends when closed" wait_exit 30
e2e_finish
