#!/usr/bin/env bash
# A plain start on each emulated Windows: the log, the list, and what is
# stored when the window is closed.
source "$(dirname "$0")/../lib.sh"

for version in win98 win2k winxp win10; do
  echo "# $version"
  e2e_setup "$version"
  wine_quiet reg delete 'HKCU\Software\Dusktender\Settings' /v FinishCountdown /f >/dev/null  # as a fresh install
  start_program
  check "$version: main window appears" driver wait DusktenderMain Dusktender 60000
  check "$version: only the finish row is listed" equals "$(driver items DusktenderMain Dusktender 101)" "シャットダウン"
  driver close DusktenderMain Dusktender >/dev/null || true
  check "$version: program ends when its window closes" wait_exit 30
  check "$version: SAGE number logged" log_has "SAGENo.:9"
  check "$version: task list logged" log_has "TaskListInitialize終了"
  check "$version: no task can run on a plain prefix" log_has "使用できるタスク数:0"
  check "$version: finish row stored ticked" equals "$(get_setting Settings RunShutdown)" "True"
  check "$version: defaults stored" equals "$(get_setting Settings FinishAction)/$(get_setting Settings Force)/$(get_setting Settings ScreenSaverOff)/$(get_setting Settings AutoEnd)" "0/False/True/False"
  check "$version: countdown default stored" equals "$(get_setting Settings FinishCountdown)" "60"
  check "$version: built-in task saved its place" equals "$(get_setting Chkdsk ListIndex)" "-1"
  check "$version: window left stored" bash -c '[[ "$1" =~ ^-?[0-9]+$ ]]' _ "$(get_setting WindowPos frmMain_Left)"
  check "$version: no width key is ever written" equals "$(get_setting WindowPos frmMain_Width)" "<absent>"
done
e2e_finish
