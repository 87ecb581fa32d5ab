#!/usr/bin/env bash
# The real 32-bit release folder (its Wine half runs emulated here): an
# unattended run with one custom task and one 32-bit plug-in task in their
# stored places, the plug-in's Run in the release's 32-bit plug-in host
# DTHOST.exe (in the program folder), through the stdcall exports of the
# 32-bit DTPLUG.dll; a DLL without GetPluginVersion refused and unloaded;
# everything logged to the LogFile.
source "$(dirname "$0")/../lib.sh"
: "${DT_RELEASE_DIST:?}" "${DT_RELEASE_PLUGINS:?}"
[ -f "$DT_RELEASE_DIST/Dusktender.exe" ] || { echo "FAIL - no release build at $DT_RELEASE_DIST"; exit 1; }

e2e_setup win2k "$DT_RELEASE_DIST"
mkdir -p "$E2E_DIR/Plugin"
cp "$DT_RELEASE_PLUGINS/TestRunPlace.dll" "$DT_RELEASE_PLUGINS/TestNoVersion.dll" "$E2E_DIR/Plugin/"
plugin_journal_on
sweep="cmd.exe /c echo sweep start>>$E2E_WIN_DIR\\journal.txt & echo sweep end>>$E2E_WIN_DIR\\journal.txt"
# Its place in a hand-written form: the program writes the file back.
mapfile -t ini < <(custom_slot 1 "掃除" "$sweep" 01)
write_custom_ini "${ini[@]}"
set_setting TestRunPlace.dll RunEnabled True
set_setting TestRunPlace.dll ListIndex 0
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
start_program /AUTORUN /SAGE:4
check "the run ends the program by itself" wait_exit 300
check "the custom task ran to its end" equals "$(journal_lines | tr '\n' ',')" "sweep start,sweep end,"
check "the plug-in task ran first, in its stored place" \
  equals "$(log_lines | grep -E '^(TestRunPlace|掃除)実行$' | tr '\n' ',')" "TestRunPlace実行,掃除実行,"
check "the plug-in's Run went to the 32-bit host, logged as started" \
  log_in_order "プラグイン開始:TestRunPlace.dll" "起動:\"$E2E_WIN_DIR\\DTHOST.exe\" \"$E2E_WIN_DIR\\Plugin\\TestRunPlace.dll\"" \
               "プラグイン終了:TestRunPlace.dll" "結果:TestRunPlace:終了(*"
check "the 32-bit plug-in's Run was called through the bridge, in the host, in the program folder" \
  bash -c 'grep -qxF "TestRunPlace Run folder=$2 process=DTHOST.exe" <<<"$1"' _ "$(plugin_journal)" "$E2E_WIN_DIR"
check "the DLL without GetPluginVersion was refused and unloaded" \
  bash -c 'grep -qx "TestNoVersion detach unload" <<<"$1"' _ "$(plugin_journal)"
check "refusal logged" log_has "プラグインではありません:TestNoVersion.dll"
for line in "コマンド\"/AUTORUN\"を確認" "SAGENo.:4" "全タスク数:16" "掃除:あり" "全タスク完了" \
            "Dusktenderを終了します"; do
  check "log: $line" log_has "$line"
done
check "the slot was written back, its place in its own form" equals "$(slot_keys | head -1)" "[1] True True 1"
check "and its name still in Shift_JIS" bash -c 'grep -qx "TaskName=掃除" <<<"$1"' _ "$(custom_ini_text)"
e2e_finish
