#!/usr/bin/env bash
# No plug-in code in the program once a run has begun, and none in the host
# after Run: a plug-in whose questions (Supported, its names) hang once the
# scan has asked them, and one whose unload in the host never ends, under
# /AUTORUN with no time limit at all. Each runs in its host and ends
# normally, the next task runs, and the night ends by itself.
source "$(dirname "$0")/../lib.sh"
: "${DT_TEST_PLUGINS:?}"

e2e_setup winxp
mkdir -p "$E2E_DIR/Plugin"
cp "$DT_TEST_PLUGINS/TestLateHang.dll" "$DT_TEST_PLUGINS/TestUnloadDeadlock.dll" "$E2E_DIR/Plugin/"
plugin_journal_on
mapfile -t ini < <(custom_slot 1 "次の作業" "$(journal_command next 0)" 2)
write_custom_ini "${ini[@]}"
set_setting TestLateHang.dll RunEnabled True
set_setting TestLateHang.dll ListIndex 0
set_setting TestUnloadDeadlock.dll RunEnabled True
set_setting TestUnloadDeadlock.dll ListIndex 1
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False

start_program /AUTORUN
check "the night ends the program by itself" wait_exit 120
check "both plug-ins ran in their hosts and ended (their Run returned), then the next task" \
  log_in_order "結果:TestLateHang:終了(*" "結果:TestUnloadDeadlock:終了(*" "結果:次の作業:正常終了(*" "全タスク完了"
check "the next task ran" equals "$(journal_lines | tr '\n' ',')" "next start,next end,"
check "the questions were asked once each, at the scan" \
  equals "$(plugin_journal | grep -cE '^TestLateHang (Supported|GetSupportedSoftName)')" 3
check "no host is left" gone_within 10 "DTHOST.exe"
e2e_finish
