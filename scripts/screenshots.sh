#!/usr/bin/env bash
# Takes the screenshots of docs/ under Wine on the virtual display: the main
# window with custom, built-in and plug-in tasks (the tools are the tests'
# stand-ins), the finish-action dialog, each built-in task's settings dialog,
# the About box with its plug-in list, the schedule dialog filled in, the
# countdown before the shutdown and the main window during a run.
#   scripts/screenshots.sh        (builds build/win64-release first)
#   scripts/screenshots.sh 144    the same at 144 DPI, as docs/<name>-144dpi.png
set -euo pipefail
dpi="${1:-}"
source "$(dirname "$0")/../tests/wine/scripts-env.sh"
export DT_STANDINS="$tree/tests/standins"

doc() { echo "$root/docs/$1${dpi:+-${dpi}dpi}.png"; }  # doc NAME: where its screenshot goes
set_dpi() { wine_said reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f; }
# The program asks Windows for its message font (MS UI Gothic on a Japanese
# system, which this prefix resolves to the fixed-pitch IPAGothic); the
# pictures show it in a proportional Japanese UI font, as a user sees it.
# The About box's proportional face goes the same way.
fonts_key='HKCU\Software\Wine\Fonts\Replacements'
use_ui_font() {
  wine_said reg add "$fonts_key" /v "MS UI Gothic" /d IPAPGothic /f &&
  wine_said reg add "$fonts_key" /v "ＭＳ Ｐゴシック" /d IPAPGothic /f
}

e2e_setup winxp
use_ui_font
set_setting Settings FinishCountdown 60  # as a fresh install has it (e2e_setup sets 0)
# No last run: the status line starts empty.
local_appdata_win=$(wine_quiet cmd /c echo %LOCALAPPDATA% | tr -d '\r')
rm -f "$(wine_quiet winepath -u "$local_appdata_win" | tr -d '\r')/Dusktender/LastRun.log"
install_standins
install_scanner NAVW32
# However the script ends, the prefix gets its own fonts back, and its usual
# 96 DPI where the screen's DPI was set (as Windows' display settings set it).
trap 'remove_standins; wine_quiet reg delete "$fonts_key" /f >/dev/null || true
      [ -z "$dpi" ] || set_dpi 96 >/dev/null || true' EXIT
[ -z "$dpi" ] || set_dpi "$dpi"
mkdir -p "$E2E_DIR/Plugin"
cp "$tree/sdk/sample/DtDiary.dll" "$tree/tests/plugins/TestUnsupported.dll" "$E2E_DIR/Plugin/"
mapfile -t ini < <(custom_slot 1 "一時ファイルの掃除" "cmd.exe /c exit" 0
                   custom_slot 2 "バックアップ" "cmd.exe /c exit" 1 False)
write_custom_ini "${ini[@]}"
row=2
for section in DtDiary.dll NortonAntiVirus Chkdsk Scandisk "Defrag(XP)" Defrag; do
  set_setting "$section" ListIndex $row
  set_setting "$section" RunEnabled True
  row=$((row + 1))
done
set_setting WindowPos frmMain_Left 1500
set_setting WindowPos frmMain_Top 1500

shot() {  # shot CLASS TITLE FILE: once the window has had time to paint
  driver wait "$1" "$2" 10000 >/dev/null
  sleep 2
  screenshot_window "$1" "$2" "$3"
  echo "saved $3"
}
dialog_of_row() {  # dialog_of_row ROW TITLE FILE: 設定 on that row, the dialog, then Cancel
  driver select DusktenderMain Dusktender 101 "$1" >/dev/null
  driver command DusktenderMain Dusktender 103 >/dev/null
  shot DusktenderForm "$2" "$3"
  driver close DusktenderForm "$2" >/dev/null
  driver wait DusktenderMain Dusktender 10000 >/dev/null
}

start_program
driver wait DusktenderMain Dusktender 60000 >/dev/null
driver select DusktenderMain Dusktender 101 1 >/dev/null
shot DusktenderMain Dusktender "$(doc main-window)"
dialog_of_row 8 "終了動作の設定" "$(doc finish-dialog)"
dialog_of_row 3 "Norton AntiVirusの設定" "$(doc antivirus-dialog)"
dialog_of_row 4 "チェックディスクの設定" "$(doc chkdsk-dialog)"
dialog_of_row 5 "スキャンディスクの設定" "$(doc scandisk-dialog)"
dialog_of_row 6 "デフラグの設定" "$(doc defrag-dialog)"
driver command DusktenderMain Dusktender 215 >/dev/null   # バージョン情報
shot DusktenderForm "バージョン情報" "$(doc about-box)"
driver close DusktenderForm "バージョン情報" >/dev/null
driver wait DusktenderMain Dusktender 10000 >/dev/null
# The schedule dialog with a weekly night that wakes the machine; closed
# without OK, so nothing is registered.
wine_quiet net start Schedule >/dev/null || true
driver command DusktenderMain Dusktender 218 >/dev/null   # スケジュール設定
driver wait DusktenderForm "スケジュール設定" 10000 >/dev/null
for control in 100 107 109 111 113; do driver click DusktenderForm "スケジュール設定" $control >/dev/null; done
driver settext DusktenderForm "スケジュール設定" 102 2 >/dev/null
driver settext DusktenderForm "スケジュール設定" 104 30 >/dev/null
shot DusktenderForm "スケジュール設定" "$(doc schedule-dialog)"
driver close DusktenderForm "スケジュール設定" >/dev/null
sleep 0.5
driver close DusktenderMain Dusktender >/dev/null
wait_exit 30

# The countdown: a start with only the finish row ticked goes straight to it;
# then 中止, so nothing ends the session.
for section in DtDiary.dll NortonAntiVirus Chkdsk Scandisk "Defrag(XP)" Defrag; do
  set_setting "$section" RunEnabled False
done
mapfile -t ini < <(custom_slot 1 "一時ファイルの掃除" "cmd.exe /c exit" 0 False
                   custom_slot 2 "バックアップ" "cmd.exe /c exit" 1 False)
write_custom_ini "${ini[@]}"
start_program /AUTORUN
shot DusktenderForm "" "$(doc finish-countdown)"  # its title changes each second
driver click DusktenderForm "" 2 >/dev/null
driver wait DusktenderMain Dusktender 10000 >/dev/null
driver close DusktenderMain Dusktender >/dev/null
wait_exit 30

# A run under way: the first task ended normally, the second failed, the
# third runs; the status line counts its time. Then the window is closed
# (the run is cut short, its tool ended with it).
mapfile -t ini < <(custom_slot 1 "一時ファイルの掃除" "cmd.exe /c exit" 0
                   custom_slot 2 "バックアップ" "cmd.exe /c exit 3" 1
                   custom_slot 3 "ディスクの検査" 'C:\windows\defrag.exe C:' 2)
write_custom_ini "${ini[@]}"
set_setting Settings RunShutdown False
export DT_STANDIN_SECONDS=60  # the stand-in tool works a minute
start_program
driver wait DusktenderMain Dusktender 60000 >/dev/null
driver command DusktenderMain Dusktender 105 >/dev/null   # 実行
status_shows() { [[ "$(driver ctltext DusktenderMain "ディスクの検査の実行中" 109)" == "経過 0分0"[3-9]"秒" ]]; }
wait_for 60 status_shows
shot DusktenderMain "ディスクの検査の実行中" "$(doc main-window-running)"
driver close DusktenderMain "ディスクの検査の実行中" >/dev/null
wait_exit 30
