#!/usr/bin/env bash
# A plug-in that crashes in its name query at start-up takes that start with
# it, but not the next ones. The crashing start ends by itself (no system box
# waits) with the fault's line last in LastRun.log; the next start comes up
# without that plug-in, says why in the log, keeps the other plug-in and
# lists the left-out one in the About box as not usable; a new version of
# the file (another size and time) is loaded again.
source "$(dirname "$0")/../lib.sh"
: "${DT_TEST_PLUGINS:?}"

local_appdata_win=$(wine_quiet cmd /c echo %LOCALAPPDATA% | tr -d '\r')
last_run="$(wine_quiet winepath -u "$local_appdata_win" | tr -d '\r')/Dusktender/LastRun.log"
last_run_last_line() { E2E_LOG="$last_run" log_lines | tail -1; }
left_out="プラグイン TestCrashingName.dll は前回異常終了したため読み込みません"
plugin_rows() { driver items DusktenderMain Dusktender 101 | tr '\n' ','; }

e2e_setup win10
wine_quiet reg delete 'HKCU\Software\Dusktender\Settings' /v LogFile /f >/dev/null  # the record goes to LastRun.log
rm -f "$last_run"
mkdir -p "$E2E_DIR/Plugin"
cp "$DT_TEST_PLUGINS/TestValid10.dll" "$DT_TEST_PLUGINS/TestCrashingName.dll" "$E2E_DIR/Plugin/"
set_setting TestValid10.dll ListIndex 0
plugin_journal_on

start_program /AUTORUN
check "the start with the crashing plug-in ends by itself" wait_exit 60
check "it ended in the plug-in's name query" \
  equals "$(plugin_journal | tail -1)" "TestCrashingName GetSupportedSoftName index=1 size=100"
check "the fault is the last line of LastRun.log" \
  bash -c '[[ "$1" =~ ^異常終了\(例外0xC0000005、アドレス0x[0-9A-F]{16}\)$ ]] || { echo "       last line: $1"; false; }' _ \
  "$(last_run_last_line)"
check "the plug-in being called is remembered" \
  bash -c '[[ "$1" == "TestCrashingName.dll|"* ]] || { echo "       marker: $1"; false; }' _ "$(get_setting PluginCall Calling)"

set_setting Settings LogFile "$E2E_LOG_WIN"
start_program
check "the next start comes up" driver wait DusktenderMain Dusktender 60000
check "it says why the plug-in is left out" log_has "$left_out"
check "the other plug-in is kept" equals "$(plugin_rows)" "TestValid10,シャットダウン,"
driver command DusktenderMain Dusktender 215 >/dev/null   # バージョン情報
check "the About box opens" driver wait DusktenderForm "バージョン情報" 10000
list=$(driver find DusktenderForm "バージョン情報" SysListView32 "")
rows=$(printf '%s\t%s\t%s\t%s\n' "TestValid10 software" "TestValid10.dll" "可能" "(C) TestValid10" \
                                 "" "TestCrashingName.dll" "不能" "")
check "the About box lists the left-out plug-in as not usable" equals "$(driver cells "$list")" "$rows"
driver close DusktenderForm "バージョン情報" >/dev/null
check "the About box closes" driver gone DusktenderForm "バージョン情報" 10000
driver close DusktenderMain Dusktender >/dev/null
check "closed" wait_exit 30

# A new version under the same name (here one that works) is a new chance.
cp "$DT_TEST_PLUGINS/TestValid10.dll" "$E2E_DIR/Plugin/TestCrashingName.dll"
rm -f "$E2E_LOG"
start_program
check "the start after the file changed comes up" driver wait DusktenderMain Dusktender 60000
check "the new file is loaded again, beside the other" equals "$(plugin_rows)" "TestValid10,TestValid10,シャットダウン,"
check "nothing is left out" log_lacks "$left_out"
check "its record is gone" equals "$(get_setting PluginLeftOut TestCrashingName.dll)" ""
driver close DusktenderMain Dusktender >/dev/null
check "closed" wait_exit 30
e2e_finish
