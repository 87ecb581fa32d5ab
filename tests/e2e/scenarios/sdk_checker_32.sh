#!/usr/bin/env bash
# The checker as the zip ships it (its Wine half runs emulated here):
# the 32-bit dtplugcheck.exe on the 32-bit sample, through the 32-bit
# DTPLUG.dll's stdcall exports, with /RUN through the 32-bit plug-in host
# DTHOST.exe beside it. Its verdict, the sample's answers in Shift_JIS, and
# the dated line the run writes into the user's folder.
source "$(dirname "$0")/../lib.sh"
: "${DT_RELEASE_SDK_BIN:?}"
[ -f "$DT_RELEASE_SDK_BIN/dtplugcheck.exe" ] || { echo "FAIL - no 32-bit checker at $DT_RELEASE_SDK_BIN"; exit 1; }

e2e_setup win2k
mkdir -p "$E2E_DIR/Plugin"
cp "$DT_RELEASE_SDK_BIN/DtDiary.dll" "$E2E_DIR/Plugin/"
user_dir="$(user_appdata_dir)/Dusktender/DtDiary"
rm -rf "$user_dir"
trap 'rm -rf "$user_dir"' EXIT

set +e
wine_quiet "$DT_RELEASE_SDK_BIN/dtplugcheck.exe" "$E2E_WIN_DIR\\Plugin\\DtDiary.dll" /RUN >"$E2E_DIR/checker.out"
code=$?
set -e
out=$(iconv -f CP932 -t UTF-8 "$E2E_DIR/checker.out" | tr -d '\r')
check "exit code 0: the plug-in would be listed" equals "$code" "0"
for line in "GetPluginVersion: 1.0" "タスク名 (GetSupportedSoftName 1): 作業日誌を書く" \
            "対応ソフト (GetSupportedSoftName 0): 作業日誌" "Supported: 1 (使用: 可能)" "ログ: 作業日誌を書く:あり" \
            "判定: 使えます。タスク一覧に載り、バージョン情報に「可能」で載ります"; do
  check "said: $line" said "$out" "$line"
done
check "Run reported" bash -c 'grep -qE "^Run: 戻りました、[0-9]+\.[0-9] 秒$" <<<"$1"' _ "$out"
check "Run went to the host beside the checker" \
  bash -c 'grep -qE "^実行のログ: 起動:\".*\\\\DTHOST\.exe\" \"C:\\\\dt-e2e\\\\sdk_checker_32\\\\Plugin\\\\DtDiary\.dll\"$" <<<"$1"' _ "$out"
check "the program's result line" bash -c 'grep -qE "^実行の結果: 結果:作業日誌を書く:終了\([0-9]+分[0-9]+秒\)$" <<<"$1"' _ "$out"
check "nothing to note" bash -c '! grep -q "^注意: " <<<"$1"' _ "$out"
check "the run wrote the default line into the user's folder" \
  grep -qxE '[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} メンテナンスを実行しました' \
  <([ -f "$user_dir/DtDiary.txt" ] && iconv -f CP932 -t UTF-8 "$user_dir/DtDiary.txt" | tr -d '\r')
if [ $E2E_FAILED -ne 0 ]; then echo "--- the checker's output ---"; echo "$out"; fi
e2e_finish
