#!/usr/bin/env bash
# The SDK's sample plug-in in the program's Plugin folder, beside a plug-in
# that cannot run here: the sample's task in the main list, both plug-ins in
# the About box with every column, the sample's settings dialog opened
# through 設定 and filled in (its settings kept in the user's folder, not
# beside the DLL), and a run that writes its dated line.
source "$(dirname "$0")/../lib.sh"
: "${DT_SDK_BIN:?}" "${DT_TEST_PLUGINS:?}"

e2e_setup winxp
mkdir -p "$E2E_DIR/Plugin"
cp "$DT_SDK_BIN/DtDiary.dll" "$DT_TEST_PLUGINS/TestUnsupported.dll" "$E2E_DIR/Plugin/"
user_dir="$(user_appdata_dir)/Dusktender/DtDiary"
rm -rf "$user_dir"
trap 'rm -rf "$user_dir"' EXIT
set_setting DtDiary.dll RunEnabled True
set_setting DtDiary.dll ListIndex 0
set_setting Settings RunShutdown False

start_program
check "main window" driver wait DusktenderMain Dusktender 60000
check "the sample's task is listed; the plug-in that cannot run here is not" \
  equals "$(driver items DusktenderMain Dusktender 101 | tr '\n' ',')" "作業日誌を書く,シャットダウン,"

driver command DusktenderMain Dusktender 215 >/dev/null   # バージョン情報
check "the About box opens" driver wait DusktenderForm "バージョン情報" 10000
list=$(driver find DusktenderForm "バージョン情報" SysListView32 "")
# 対応ソフト, ファイル, 使用, 著作権; the rows come in the folder's order.
rows=$(printf '%s\t%s\t%s\t%s\n' \
  "作業日誌" "DtDiary.dll" "可能" "Copyright (C) 2026 Dusktender developers" \
  "TestUnsupported software" "TestUnsupported.dll" "不能" "(C) TestUnsupported" | sort)
check "the About box lists both plug-ins, every column" equals "$(driver cells "$list" | sort)" "$rows"
driver close DusktenderForm "バージョン情報" >/dev/null
check "the About box closes" driver gone DusktenderForm "バージョン情報" 10000

dialog="作業日誌の設定"
driver select DusktenderMain Dusktender 101 0 >/dev/null
driver command DusktenderMain Dusktender 103 >/dev/null   # 設定
check "設定 opens the sample's settings dialog" driver wait "#32770" "$dialog" 10000
driver settext "#32770" "$dialog" 101 "$E2E_WIN_DIR\\diary.txt" >/dev/null
driver settext "#32770" "$dialog" 103 "夜間メンテナンス" >/dev/null
driver command "#32770" "$dialog" 1 >/dev/null   # OK
check "OK closes it" driver gone "#32770" "$dialog" 10000
check "its settings are in the user's folder, in the ANSI code page" \
  equals "$(iconv -f CP932 -t UTF-8 "$user_dir/DtDiary.ini" | tr -d '\r')" \
         "$(printf '[Diary]\nFile=%s\nText=夜間メンテナンス' "$E2E_WIN_DIR\\diary.txt")"
check "nothing is written beside the DLL" equals "$(ls "$E2E_DIR/Plugin" | tr '\n' ',')" "DtDiary.dll,TestUnsupported.dll,"

driver command DusktenderMain Dusktender 105 >/dev/null   # 実行
check "the run ends" wait_log 30 "全タスク完了"
check "the sample ran in its row" log_in_order "作業日誌を書く実行:True" "キャンセル:False" "作業日誌を書く実行" "全タスク完了"
diary() { [ -f "$E2E_DIR/diary.txt" ] && iconv -f CP932 -t UTF-8 "$E2E_DIR/diary.txt" | tr -d '\r'; }
check "the run wrote one dated line into the chosen file" \
  grep -qxE '[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} 夜間メンテナンス' <(diary)
check "only one" equals "$(diary | wc -l)" "1"
driver close DusktenderMain Dusktender >/dev/null
check "closed" wait_exit 30
e2e_finish
