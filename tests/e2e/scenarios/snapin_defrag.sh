#!/usr/bin/env bash
# The snap-in defragmenter of Windows 2000, driven through the windows of its
# stand-in: an old instance closed first; chosen drives C and D done in order
# with the tool's question answered from the table and its completion dialog
# closed each time; the tool closed by hand mid-run; a run that passes its
# time limit; and no such task under XP.
source "$(dirname "$0")/../lib.sh"

# The stand-in's main frame as the driver finds it.
tool_open() { driver wait MMCMainFrame "ディスク デフラグ ツール" 0 >/dev/null; }

e2e_setup win2k
install_standins mmc.exe
set_setting "Defrag(MMC)" RunEnabled True
set_setting "Defrag(MMC)" ListIndex 0
set_setting "Defrag(MMC)" SelectDrive 0011  # C: and D:, written short: saved back whole
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
export DT_MMC_ROWS="ローカル ディスク (C:)|DATA (D:)|RAMDISK (R:)" DT_MMC_WORK_MS=1500

# An instance already open, as the night's run finds it.
(exec "$DT_WINE" mmc.exe 'C:\old.msc' </dev/null >/dev/null 2>&1) &
check "the old instance is up" driver wait MMCMainFrame "ディスク デフラグ ツール" 60000
export DT_MMC_QUESTION=1
start_program /AUTORUN
check "2000: the run ends the program by itself" wait_exit 180
check "2000: the tool's journal: old one closed, the new asks, C then D, each completion closed, closed at the end" \
  equals "$(tool_journal mmc.exe | grep -vE '^(done|question) ' | tr '\n' ',')" \
  'start C:\old.msc,closed,start C:\windows\system32\dfrg.msc,answer 1 いいえ(&N),defragment ローカル ディスク (C:) list-disabled,completion closed,defragment DATA (D:) list-disabled,completion closed,closed,'
check "2000 log: the whole automation in order" log_in_order \
  "デフラグ(MMC):あり" \
  "現在起動中のデフラグの終了処理 - 開始" \
  "ダイアログ自動応答タイマー起動 Interval:1000ms Handle:*" \
  "MMCメインフレーム:*" \
  "ダイアログ自動応答タイマー終了" \
  "現在起動中のデフラグの終了処理 - 終了" \
  "デフラグを起動 TaskID:*" \
  "デフラグ関連のウィンドウハンドルを取得" \
  "リストビューを無効化" \
  "第１タイマー起動 Interval:1000ms Handle:*" \
  "ダイアログ自動応答タイマー起動 Interval:1000ms Handle:*" \
  "Aドライブ：デフラグしない" "Bドライブ：デフラグしない" "Cドライブ：デフラグする" \
  "リスト比較(Index:0)：Text = \"ローカル ディスク (C:)\"" \
  "リスト比較(Index:0)：ColonPos = 13" \
  "リスト比較(Index:0)：C = C：True" \
  "リスト選択(Index:0)" "最適化ボタンを押す" "最適化ボタンの非活性化待ち" \
  "ダイアログ確認" "メッセージ条件該当有り 押すボタン:\"いいえ(&N)\"" \
  "最適化ボタンの非活性化確認完了" \
  "第１タイマー終了" "第２タイマー起動 Interval:1000ms Handle:*" "第３タイマー起動 Interval:3000ms Handle:*" \
  "Cドライブのデフラグの終了を確認" "完了ドライブ数を確認(3/25)" "設定数未到達 次ドライブへ移動" \
  "第１タイマー起動 Interval:1000ms Handle:*" "第２タイマー終了" "第３タイマー終了" \
  "Dドライブ：デフラグする" \
  "リスト比較(Index:1)：D = D：True" "リスト選択(Index:1)" \
  "最適化ボタンの非活性化確認完了" \
  "Dドライブのデフラグの終了を確認" "完了ドライブ数を確認(4/25)" "設定数未到達 次ドライブへ移動" \
  "Eドライブ：デフラグしない" "Zドライブ：デフラグしない" \
  "設定数到達 デフラグを終了します" \
  "全タイマー終了" \
  "全タスク完了"
check "2000 log: the completion dialog closed before each drive's end is noticed" log_in_order \
  "最適化完了ダイアログを確認" "閉じるボタンを押す" "Cドライブのデフラグの終了を確認" \
  "最適化完了ダイアログを確認" "閉じるボタンを押す" "Dドライブのデフラグの終了を確認"
check "2000: the chosen drives are saved back" equals "$(get_setting "Defrag(MMC)" SelectDrive)" 00110000000000000000000000
check "2000: the wait limits are stored in the task's section, hours by default" \
  equals "$(get_setting "Defrag(MMC)" LaunchWaitSeconds),$(get_setting "Defrag(MMC)" ButtonWaitSeconds),$(get_setting "Defrag(MMC)" RunWaitSeconds)" \
  "7200,7200,86400"

# The tool closed by hand while a drive is in work: the automation ends within a second.
unset DT_MMC_QUESTION
rm -f "$E2E_STANDIN_JOURNAL" "$E2E_LOG"
export DT_MMC_FAULT=stuck
set_setting "Defrag(MMC)" SelectDrive 00100000000000000000000000
start_program /AUTORUN
drive_started() { grep -q '^defragment ' <<<"$(tool_journal mmc.exe)"; }
wait_for 20 drive_started || true
check "closed by hand: the drive was started" bash -c 'grep -q "^defragment ローカル ディスク (C:)" <<<"$1"' _ "$(tool_journal mmc.exe)"
closed_at=$(date +%s%N)
driver close MMCMainFrame "ディスク デフラグ ツール"
wait_log 5 "デフラグの終了を確認" >/dev/null || true
seen_ms=$(( ($(date +%s%N) - closed_at) / 1000000 ))
echo "       the end was seen ${seen_ms} ms after the tool was closed"
check "closed by hand: the end seen (within 5 s, a hang guard)" test "$seen_ms" -lt 5000
check "closed by hand: the run ends the program by itself" wait_exit 60
check "closed by hand: the automation ended, its timers stopped" log_in_order \
  "最適化ボタンの非活性化確認完了" "デフラグの終了を確認" "全タイマー終了" "全タスク完了"

# A drive that never finishes: the run's limit ends the automation and closes the tool.
rm -f "$E2E_STANDIN_JOURNAL" "$E2E_LOG"
set_setting "Defrag(MMC)" RunWaitSeconds 4
start_program /AUTORUN
check "limit: the run ends the program by itself" wait_exit 60
check "limit: logged, the tool closed, the timers stopped" log_in_order \
  "最適化ボタンの非活性化確認完了" "待ち時間の上限(4秒)を超えました：デフラグの完了待ち" "全タイマー終了" "全タスク完了"
check "limit: the tool was closed" bash -c 'grep -qx closed <<<"$1"' _ "$(tool_journal mmc.exe)"
unset DT_MMC_FAULT

# XP: the task does not exist, whatever files are there.
rm -f "$E2E_STANDIN_JOURNAL" "$E2E_LOG"
wine_quiet reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null
start_program /AUTORUN
check "XP: the run ends the program by itself" wait_exit 60
check "XP log: no snap-in task" log_has "デフラグ(MMC):なし"
check "XP: the tool was never started" equals "$(tool_journal mmc.exe)" ""
e2e_finish
