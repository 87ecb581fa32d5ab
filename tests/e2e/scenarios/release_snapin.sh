#!/usr/bin/env bash
# The 32-bit release's side of the snap-in automation (every 32-bit process
# runs emulated here). First REMITEM.dll of the release through its
# stdcall exports and the 40-byte record, on a list view of the calling
# process: rows in Shift_JIS, a selection. Then the release program drives the
# 32-bit stand-in to the end: its timer and window-walk callbacks, the window
# chain, Alt+F4. Last, the x86_64 program against the same 32-bit tool.
# With qemu's guest base at 0 (scripts/enable-i386.sh) Wine's server reaches
# the emulated processes' memory as on Windows.
source "$(dirname "$0")/../lib.sh"
: "${DT_RELEASE_DIST:?}" "${DT_RELEASE_STANDINS:?}" "${DT_RELEASE_TESTS:?}"
[ -f "$DT_RELEASE_DIST/REMITEM.dll" ] || { echo "FAIL - no release build at $DT_RELEASE_DIST"; exit 1; }

e2e_setup win2k "$DT_RELEASE_DIST"
cp "$DT_RELEASE_TESTS/e2e/remitem_probe.exe" "$E2E_DIR/"
probe_output=$(cd "$E2E_DIR" && "$DT_WINE" remitem_probe.exe "$E2E_WIN_DIR\\REMITEM.dll" </dev/null 2>/dev/null | tr -d '\r') &&
  probe_status=0 || probe_status=$?
echo "$probe_output" | sed 's/^/       probe: /'
check "REMITEM.dll (32-bit): every check of the probe passes" test "$probe_status" -eq 0
check "REMITEM.dll (32-bit): no check skipped" bash -c '! grep -q "^skip" <<<"$1"' _ "$probe_output"
check "REMITEM.dll (32-bit): both rows read in Shift_JIS" \
  bash -c 'grep -c "^ok   - the row.s first-column text in Shift_JIS$" <<<"$1" | grep -qx 2' _ "$probe_output"
check "REMITEM.dll (32-bit): a row selected" bash -c 'grep -qx "ok   - the row is selected" <<<"$1"' _ "$probe_output"

export DT_STANDIN_WIDTH=32
install_standins mmc.exe
set_setting "Defrag(MMC)" RunEnabled True
set_setting "Defrag(MMC)" ListIndex 0
set_setting "Defrag(MMC)" SelectDrive 00010000000000000000000000  # D: only
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
export DT_MMC_ROWS="ローカル ディスク (C:)|データ (D:)"
start_program /AUTORUN
check "the run ends the program by itself" wait_exit 300
check "the 32-bit tool: started with the snap-in, drive D taken from its row, closed by Alt+F4 at the end" \
  equals "$(standin_journal | grep -E '^mmc.exe (start|closed|defragment)' | tr '\n' ',')" \
  'mmc.exe start C:\windows\system32\dfrg.msc,mmc.exe defragment データ (D:) list-disabled,mmc.exe closed,'
check "log: the rows read in Shift_JIS through the 40-byte record, D selected, the run to its end" log_in_order \
  "デフラグ(MMC):あり" "リストビューを無効化" "Dドライブ：デフラグする" \
  "リスト比較(Index:0)：Text = \"ローカル ディスク (C:)\"" "リスト比較(Index:0)：C = D：False" \
  "リスト比較(Index:1)：Text = \"データ (D:)\"" "リスト比較(Index:1)：D = D：True" "リスト選択(Index:1)" \
  "最適化ボタンの非活性化確認完了" "完了ドライブ数を確認(4/25)" \
  "設定数到達 デフラグを終了します" "全タイマー終了" "全タスク完了"
check "log: the timers started with their identifiers" \
  bash -c 'grep -qE "^第１タイマー起動 Interval:1000ms Handle:[1-9][0-9]*$" <<<"$1"' _ "$(log_lines)"

# The x86_64 build against the same 32-bit tool: the record its REMITEM.dll
# places in the tool's process has a 32-bit owner's 40-byte layout.
unset DT_STANDIN_WIDTH
e2e_setup win2k
install_standins mmc.exe
cp "$DT_RELEASE_STANDINS/system/mmc.exe" "$(standin_system_dir)/mmc.exe"
set_setting "Defrag(MMC)" RunEnabled True
set_setting "Defrag(MMC)" ListIndex 0
set_setting "Defrag(MMC)" SelectDrive 00010000000000000000000000
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
start_program /AUTORUN
check "x86_64 program, 32-bit tool: the run ends the program by itself" wait_exit 300
check "x86_64 program, 32-bit tool: drive D taken from its row" \
  equals "$(standin_journal | grep -E '^mmc.exe (start|closed|defragment)' | tr '\n' ',')" \
  'mmc.exe start C:\windows\system32\dfrg.msc,mmc.exe defragment データ (D:) list-disabled,mmc.exe closed,'
check "x86_64 program, 32-bit tool: the rows read in Shift_JIS, D selected" log_in_order \
  "リスト比較(Index:0)：Text = \"ローカル ディスク (C:)\"" "リスト比較(Index:1)：Text = \"データ (D:)\"" \
  "リスト選択(Index:1)" "最適化ボタンの非活性化確認完了" "完了ドライブ数を確認(4/25)" "全タスク完了"
e2e_finish
