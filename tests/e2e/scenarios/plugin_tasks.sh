#!/usr/bin/env bash
# Plug-in tasks in the program folder's Plugin folder: a kept plug-in runs in
# its stored place among the other tasks, a plug-in of another version is
# left out with a line, one that cannot run here has no row but is in the
# About box; the tick and place survive a rescan and a restart.
source "$(dirname "$0")/../lib.sh"
: "${DT_TEST_PLUGINS:?}"

e2e_setup winxp
mkdir -p "$E2E_DIR/Plugin"
for plugin in TestValid10 TestVersion20 TestUnsupported; do cp "$DT_TEST_PLUGINS/$plugin.dll" "$E2E_DIR/Plugin/"; done
plugin_journal_on
mapfile -t ini < <(custom_slot 1 "前の作業" "$(journal_command before 1)" 0
                   custom_slot 2 "後の作業" "$(journal_command after 1)" 2)
write_custom_ini "${ini[@]}"
set_setting TestValid10.dll RunEnabled True
set_setting TestValid10.dll ListIndex 1
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False

start_program /AUTORUN /SAGE:4
check "the run ends the program by itself" wait_exit 120
check "the plug-in task ran between the two custom tasks" \
  equals "$(log_lines | grep -E '^(前の作業|TestValid10|後の作業)実行$' | tr '\n' ',')" "前の作業実行,TestValid10実行,後の作業実行,"
check "the plug-in's Run was called, with nothing of the /SAGE number" \
  bash -c 'grep -qx "TestValid10 Run" <<<"$1"' _ "$(plugin_journal)"
check "the plug-in's start and end logged around its Run; each task's result line as it ends" \
  log_in_order "前の作業実行" "結果:前の作業:*" "TestValid10実行" "プラグイン開始:TestValid10.dll" \
               "プラグイン終了:TestValid10.dll" "結果:TestValid10:終了(*" "後の作業実行" "結果:後の作業:*"
check "the custom tasks ran to their ends" equals "$(journal_lines | tr '\n' ',')" "before start,before end,after start,after end,"
check "the 2.0 plug-in is left out with a line" log_has "対応していないプラグインのバージョンです(2.0):TestVersion20.dll"
check "the plug-in that cannot run here has no row" log_has "TestUnsupported:なし"
check "the plug-in was unloaded at the end" bash -c 'grep -qx "TestValid10 detach unload" <<<"$1"' _ "$(plugin_journal)"

# Restart: the list is the stored one; a rescan keeps it; the About box lists both plug-ins.
start_program
check "main window" driver wait DusktenderMain Dusktender 60000
rows="前の作業(User),TestValid10,後の作業(User),シャットダウン,"
check "after a restart the plug-in keeps its place" equals "$(driver items DusktenderMain Dusktender 101 | tr '\n' ',')" "$rows"
rescans() { log_lines | grep -cx "TaskListInitialize終了"; }
before=$(rescans)
driver command DusktenderMain Dusktender 211 >/dev/null   # プラグインの再スキャン
rescanned() { (($(rescans) > before)); }
check "the rescan is done" wait_for 30 rescanned
check "after a rescan too" equals "$(driver items DusktenderMain Dusktender 101 | tr '\n' ',')" "$rows"
driver command DusktenderMain Dusktender 215 >/dev/null   # バージョン情報
check "the About box opens" driver wait DusktenderForm "バージョン情報" 10000
driver close DusktenderForm "バージョン情報" >/dev/null
# Saved by the rescan too: removed now, only the close writes them again.
delete_setting TestValid10.dll RunEnabled
delete_setting TestValid10.dll ListIndex
driver close DusktenderMain Dusktender >/dev/null
check "closed" wait_exit 30
check "tick stored in the plug-in's own section" equals "$(get_setting TestValid10.dll RunEnabled)" "True"
check "place stored in the plug-in's own section" equals "$(get_setting TestValid10.dll ListIndex)" "1"
e2e_finish
