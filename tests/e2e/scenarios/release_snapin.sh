#!/usr/bin/env bash
# The 32-bit release's side of the snap-in automation (slow here: every
# 32-bit process runs emulated). First REMITEM.dll of the release through its
# stdcall exports and the 40-byte record, on a list view of the calling
# process: rows in Shift_JIS, a selection. Then the release program drives the
# 32-bit stand-in to the end: its timer and window-walk callbacks, the window
# chain, Alt+F4.
# On these machines the 32-bit processes run emulated, and Wine's server
# reaches a process's memory (even its own, through a process handle) at the
# addresses the process sees, which qemu keeps elsewhere: the probe then
# skips what needs that memory, and the rows of the second part read empty.
# The row texts and the selection are shown by the x86_64 scenario
# snapin_defrag and the windows tests.
source "$(dirname "$0")/../lib.sh"
: "${DT_RELEASE_DIST:?}" "${DT_RELEASE_STANDINS:?}" "${DT_RELEASE_TESTS:?}"
[ -f "$DT_RELEASE_DIST/REMITEM.dll" ] || { echo "FAIL - no release build at $DT_RELEASE_DIST"; exit 1; }

e2e_setup win2k "$DT_RELEASE_DIST"
cp "$DT_RELEASE_TESTS/release/remitem_probe.exe" "$E2E_DIR/"
probe_output=$(cd "$E2E_DIR" && "$DT_WINE" remitem_probe.exe "$E2E_WIN_DIR\\REMITEM.dll" </dev/null 2>/dev/null | tr -d '\r') &&
  probe_status=0 || probe_status=$?
echo "$probe_output" | sed 's/^/       probe: /'
check "REMITEM.dll (32-bit): every check of the probe passes" test "$probe_status" -eq 0
if ! grep -q '^skip' <<<"$probe_output"; then
  check "REMITEM.dll (32-bit): both rows read in Shift_JIS" \
    bash -c 'grep -c "^ok   - the row.s first-column text in Shift_JIS$" <<<"$1" | grep -qx 2' _ "$probe_output"
fi

export DT_STANDIN_WIDTH=32
install_standins mmc.exe
set_setting "Defrag(MMC)" RunEnabled True
set_setting "Defrag(MMC)" ListIndex 0
set_setting "Defrag(MMC)" SelectDrive 00010000000000000000000000  # D: only
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
export DT_MMC_ROWS="ローカル ディスク (C:)|データ (D:)"
start_program /AUTORUN
check "the run ends the program by itself" wait_exit 1100
check "the 32-bit tool was started with the snap-in and closed by Alt+F4 at the end" \
  equals "$(standin_journal | grep -E '^mmc.exe (start|closed)' | tr '\n' ',')" \
  'mmc.exe start C:\windows\system32\dfrg.msc,mmc.exe closed,'
for line in "デフラグ(MMC):あり" "リストビューを無効化" "Dドライブ：デフラグする" \
            "設定数到達 デフラグを終了します" "全タイマー終了" "全タスク完了"; do
  check "log: $line" log_has "$line"
done
check "log: the timers started with their identifiers" \
  bash -c 'grep -qE "^第１タイマー起動 Interval:1000ms Handle:[1-9][0-9]*$" <<<"$1"' _ "$(log_lines)"
e2e_finish
