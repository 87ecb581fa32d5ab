#!/usr/bin/env bash
# An elevated start (Wine gives every process an elevated administrator's
# token) runs nothing another user could have changed. Wine reads a file's
# access list from its Unix mode: a file others may write ("o+w") is granted
# Everyone modify. Such a plug-in is not loaded and such a CustomTask.ini is
# not read, with one line each; once only its owner may write them, the same
# night runs both.
source "$(dirname "$0")/../lib.sh"
: "${DT_TEST_PLUGINS:?}"

e2e_setup win10
mkdir -p "$E2E_DIR/Plugin"
cp "$DT_TEST_PLUGINS/TestValid10.dll" "$E2E_DIR/Plugin/"
plugin_journal_on
mapfile -t ini < <(custom_slot 1 "後片付け" "$(journal_command custom 0)" 1)
write_custom_ini "${ini[@]}"
set_setting TestValid10.dll RunEnabled True
set_setting TestValid10.dll ListIndex 0
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
chmod o+w "$E2E_DIR/Plugin/TestValid10.dll" "$E2E_DIR/CustomTask.ini"
ini_before=$(md5sum < "$E2E_DIR/CustomTask.ini")

start_program /AUTORUN
check "the night ends the program by itself" wait_exit 120
check "the plug-in others may write is not loaded, said once" \
  equals "$(log_lines | grep -cxF "他のユーザーが書き換えられる場所にあるため、読み込みません:$E2E_WIN_DIR\\Plugin\\TestValid10.dll")" 1
check "nor the custom tasks of a CustomTask.ini others may write" \
  log_has "他のユーザーが書き換えられる場所にあるため、読み込みません:$E2E_WIN_DIR\\CustomTask.ini"
check "neither ran" equals "$(plugin_journal | grep -c ' Run$')$(journal_lines | wc -l)" "00"
check "CustomTask.ini as it was" equals "$(md5sum < "$E2E_DIR/CustomTask.ini")" "$ini_before"

chmod o-w "$E2E_DIR/Plugin/TestValid10.dll" "$E2E_DIR/CustomTask.ini"
rm -f "$E2E_LOG"
start_program /AUTORUN
check "only the owner may write them now: the night ends again" wait_exit 120
check "no line of the kind" bash -c '! grep -q "他のユーザーが書き換えられる場所にあるため" <<<"$1"' _ "$(log_lines)"
check "the plug-in's Run and the custom task ran" \
  equals "$(plugin_journal | grep -c 'TestValid10 Run')$(journal_lines | tr '\n' ',')" "1custom start,custom end,"
e2e_finish
