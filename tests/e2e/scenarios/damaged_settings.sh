#!/usr/bin/env bash
# Hand-edited or damaged settings: the program starts, falls back to the
# readers' defaults and loses nothing that was stored.
source "$(dirname "$0")/../lib.sh"

e2e_setup win10
set_setting Settings FinishAction "abc"
set_setting Settings Force ""
set_setting Settings RunShutdown "99999999999999999999"
set_setting Settings ScreenSaverOff "-"
set_setting Settings FinishCountdown "-5"
set_setting WindowPos frmMain_Left "-2147483648"
set_setting WindowPos frmMain_Top "2147483647"
set_setting WindowPos frmMain_Width "huge"
set_setting Chkdsk ListIndex "70000"
set_setting Chkdsk RunEnabled "maybe"
mapfile -t ini < <(printf '%s\n' "[2]" "Usual=yes" "RunEnabled=True" "ListIndex=x" "TaskName=残す名前" "CommandLine=cmd.exe /c exit"
                   custom_slot 4 "$(printf 'x%.0s' $(seq 1500))" "cmd.exe /c exit" 0)
write_custom_ini "${ini[@]}"
start_program
check "main window appears" driver wait DusktenderMain Dusktender 60000
check "finish row labelled by the default action" \
  equals "$(driver items DusktenderMain Dusktender 101 | tail -1)" "シャットダウン"
long_name="$(printf 'x%.0s' $(seq 1500))"
check "the long-named slot is listed with its whole name" \
  equals "$(driver items DusktenderMain Dusktender 101 | head -1)" "${long_name}(User)"
driver close DusktenderMain Dusktender >/dev/null || true
check "program ends" wait_exit 30
check "a damaged slot keeps its name" bash -c 'grep -qx "TaskName=残す名前" <<<"$1"' _ "$(custom_ini_text)"
check "and its command line" bash -c 'grep -qx "CommandLine=cmd.exe /c exit" <<<"$1"' _ "$(custom_ini_text)"
check "the long name written back whole" bash -c 'grep -qx "TaskName=$2" <<<"$1"' _ "$(custom_ini_text)" "$long_name"
check "settings written back in their proper forms" \
  equals "$(get_setting Settings FinishAction)/$(get_setting Settings Force)/$(get_setting Settings ScreenSaverOff)" "0/False/True"
check "a damaged countdown written back as the default" equals "$(get_setting Settings FinishCountdown)" "60"
check "window position stored as a number" bash -c '[[ "$1" =~ ^[0-9]+$ ]]' _ "$(get_setting WindowPos frmMain_Left)"
e2e_finish
