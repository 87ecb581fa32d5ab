#!/usr/bin/env bash
# The plug-in checker against the program itself. One Plugin folder holds
# every test plug-in, the SDK's sample, a plug-in whose helper DLL lies
# beside it (with the helper) and a 32-bit build of the sample; the program
# starts on it and logs what it makes of each DLL. The checker, run on each
# DLL, must print the same log line, its exit code must say what the program
# did (0: a row in the task list, 1: no row, 2: refused), and the tasks it
# calls usable must be the program's rows. Then the checker's own refusals,
# Runs that crash or show a box in the plug-in host beside the checker, and
# the sample's settings dialog and run through the checker.
source "$(dirname "$0")/../lib.sh"
: "${DT_SDK_BIN:?}" "${DT_TEST_PLUGINS:?}" "${DT_RELEASE_SDK_BIN:?}"
[ -f "$DT_RELEASE_SDK_BIN/DtDiary.dll" ] || { echo "FAIL - no 32-bit sample at $DT_RELEASE_SDK_BIN"; exit 1; }

e2e_setup win10
plugins="$E2E_DIR/Plugin"
mkdir -p "$plugins"
cp "$DT_TEST_PLUGINS"/*.dll "$DT_SDK_BIN/DtDiary.dll" "$plugins/"
# One that crashes in its name query would take the program's start with it: checked alone below.
mkdir -p "$E2E_DIR/other"
mv "$plugins/TestCrashingName.dll" "$E2E_DIR/other/"
# One whose questions hang once they have been asked (the program asks once,
# at its scan; the checker asks again for its report): a fixture of the
# program's scenarios (plugin_guest_code), not a checker's case.
rm "$plugins/TestLateHang.dll"
cp "$DT_RELEASE_SDK_BIN/DtDiary.dll" "$plugins/DtDiary32.dll"
user_dir="$(user_appdata_dir)/Dusktender/DtDiary"
rm -rf "$user_dir"
trap 'rm -rf "$user_dir"' EXIT

start_program
check "main window" driver wait DusktenderMain Dusktender 60000
mapfile -t program_rows < <(driver items DusktenderMain Dusktender 101 | grep -vx "シャットダウン")
driver close DusktenderMain Dusktender >/dev/null
check "closed" wait_exit 30

# run_checker ARGS...: sets $code and $out (the output in UTF-8, one line each).
run_checker() {
  local raw="$E2E_DIR/checker.out"
  set +e
  wine_quiet "$DT_SDK_BIN/dtplugcheck.exe" "$@" >"$raw"
  code=$?
  set -e
  out=$(iconv -f CP932 -t UTF-8 "$raw" | tr -d '\r')
}

# What the program does with each of them; a DLL not named here is still
# compared with the program's log.
declare -A expected=(
  [TestValid10.dll]=0 [TestVersionOnly.dll]=0 [TestFullName.dll]=0 [DtDiary.dll]=0
  [TestBoxInRun.dll]=0 [TestCrashingRun.dll]=0 [TestEndlessRun.dll]=0 [TestRunPlace.dll]=0
  [TestUnsupported.dll]=1
  [TestVersion11.dll]=2 [TestVersion20.dll]=2 [TestHugeVersion.dll]=2 [TestNoVersion.dll]=2
  [TestFailingStartup.dll]=2 [TestWrongCase.dll]=2 [TestNotADll.dll]=2 [TestUsesHelper.dll]=2 [TestHelper.dll]=2 [DtDiary32.dll]=2
)
declare -A outputs=()
usable=()
for path in "$plugins"/*.dll; do
  file=$(basename "$path")
  run_checker "$E2E_WIN_DIR\\Plugin\\$file"
  outputs[$file]="$out"
  mapfile -t logged < <(sed -n 's/^ログ: //p' <<<"$out")
  check "$file: the checker gives one log line" equals "${#logged[@]}" "1"
  check "$file: the program logged the same" log_has "${logged[0]:-<none>}"
  case "$code" in
    0) verdict="${logged[0]%:あり}"; [ "$verdict" != "${logged[0]}" ] && usable+=("$verdict")
       check "$file: exit 0 with an available task" bash -c '[[ "$1" == *:あり ]]' _ "${logged[0]}" ;;
    1) check "$file: exit 1 with a task that cannot run here" bash -c '[[ "$1" == *:なし ]]' _ "${logged[0]}" ;;
    2) check "$file: exit 2 with a refusal" bash -c '[[ "$1" == プラグインではありません:* || "$1" == 対応していないプラグインのバージョンです* ]]' _ "${logged[0]}" ;;
    *) check "$file: exit code $code" false ;;
  esac
  if [ -n "${expected[$file]:-}" ]; then check "$file: exit code" equals "$code" "${expected[$file]}"; fi
done
all_expected_checked() {
  local file missing=()
  for file in "${!expected[@]}"; do [ -v "outputs[$file]" ] || missing+=("$file"); done
  ((${#missing[@]} == 0)) || { echo "       not in the Plugin folder: ${missing[*]}"; return 1; }
}
check "every DLL with an expected exit code was checked" all_expected_checked
check "the tasks the checker calls usable are the program's rows" \
  equals "$(printf '%s\n' "${usable[@]}" | sort)" "$(printf '%s\n' "${program_rows[@]}" | sort)"

# The reasons and notes an author reads.
out="${outputs[DtDiary.dll]}"
for line in "GetPluginVersion: 1.0" "タスク名 (GetSupportedSoftName 1): 作業日誌を書く" \
            "対応ソフト (GetSupportedSoftName 0): 作業日誌" "著作権 (GetCopyright): Copyright (C) 2026 Dusktender developers" \
            "Supported: 1 (使用: 可能)" "判定: 使えます。タスク一覧に載り、バージョン情報に「可能」で載ります"; do
  check "sample: $line" said "$out" "$line"
done
check "sample: nothing to note" bash -c '! grep -q "^注意: " <<<"$1"' _ "$out"
out="${outputs[TestVersion20.dll]}"
check "2.0: the version rule" said "$out" "理由: Dusktender が受け付けるのはバージョン 1.0 だけです"
out="${outputs[TestNoVersion.dll]}"
check "no GetPluginVersion: said so" said "$out" "理由: 必須の GetPluginVersion がエクスポートされていません"
out="${outputs[TestWrongCase.dll]}"
check "names in another case: the export found named" \
  said "$out" "理由: 必須の GetPluginVersion が見つかりません。エクスポートされているのは「getpluginversion」で、Dusktender が探す「GetPluginVersion」とは違います (.def ファイルで装飾のない名前をエクスポートしてください)"
out="${outputs[TestFailingStartup.dll]}"
check "failing start-up: DllMain named" bash -c 'grep -q "^理由: DllMain が FALSE を返しました (エラー 1114" <<<"$1"' _ "$out"
out="${outputs[TestNotADll.dll]}"
check "a text file: not a DLL" said "$out" "理由: Windows の DLL ではありません (実行ファイルの形式として読めません)"
out="${outputs[TestUsesHelper.dll]}"
check "a helper beside the plug-in: not looked for there" \
  said "$out" "理由: この DLL が使う TestHelper.dll が見つかりません。TestHelper.dll はプラグインと同じフォルダーにありますが、そこは探されません: Dusktender.exe のフォルダーかシステム フォルダーに置くか、プラグインの中で完全なパスで LoadLibrary してください"
out="${outputs[DtDiary32.dll]}"
check "a 32-bit DLL in the 64-bit program" \
  said "$out" "理由: この DLL は 32 ビット (x86) 用です。Dusktender は 64 ビット (x64) のプログラムなので読み込めません"
out="${outputs[TestVersionOnly.dll]}"
check "only GetPluginVersion: each missing function noted" \
  equals "$(grep -c '^注意: .* が見つかりません (' <<<"$out")" "5"
check "only GetPluginVersion: Supported counts as available" said "$out" "Supported: -1 (関数がないときの値) (使用: 可能)"
out="${outputs[TestFullName.dll]}"
check "a name without NUL noted" said "$out" "注意: タスク名 (GetSupportedSoftName 1) が NUL で終わっていません (100 バイトすべてが文字として使われます)"

# What the program's scan never looks at, and what cannot be checked.
mkdir -p "$E2E_DIR/other"
# A dot file is hidden under Wine; attrib marks it too where the file system keeps the mark.
cp "$DT_TEST_PLUGINS/TestValid10.dll" "$E2E_DIR/other/.Hidden.dll"
cp "$DT_TEST_PLUGINS/TestValid10.dll" "$E2E_DIR/other/TestValid10.dl_"
wine_quiet attrib +h "$E2E_WIN_DIR\\other\\.Hidden.dll" >/dev/null || true
run_checker "$E2E_WIN_DIR\\other\\.Hidden.dll"
check "a hidden file: refused without a log line" equals "$code,$(grep -c '^ログ: ' <<<"$out")" "2,0"
check "a hidden file: said so" said "$out" "理由: 隠しファイルかシステム ファイルです。Dusktender は普通のファイルだけをプラグインとして読み込みます"
run_checker "$E2E_WIN_DIR\\other\\TestValid10.dl_"
check "not *.dll: refused" equals "$code" "2"
check "not *.dll: said so" said "$out" "理由: ファイル名が .dll で終わっていません。Dusktender は Plugin フォルダーの *.dll だけを見ます"
run_checker "$E2E_WIN_DIR\\other\\NoSuch.dll"
check "no such file: nothing checked" equals "$code" "3"
run_checker
check "no arguments: the usage, nothing checked" equals "$code,$(head -1 <<<"$out")" "3,使い方: dtplugcheck <プラグインの DLL> [/SETTING] [/RUN]"
cp "$DT_SDK_BIN/dtplugcheck.exe" "$E2E_DIR/other/"
set +e; wine_quiet "$E2E_DIR/other/dtplugcheck.exe" "$E2E_WIN_DIR\\Plugin\\DtDiary.dll" >"$E2E_DIR/checker.out"; code=$?; set -e
out=$(iconv -f CP932 -t UTF-8 "$E2E_DIR/checker.out" | tr -d '\r')
check "no DTPLUG.dll beside the checker: the program's line, nothing checked" \
  equals "$code,$(grep '^ログ: ' <<<"$out")" "3,ログ: プラグインを使えません($E2E_WIN_DIR\\other\\DTPLUG.dllを読み込めません)"

# Without DTHOST.exe beside the checker, Run cannot be checked: the program's start failure.
mkdir -p "$E2E_DIR/nohost"
cp "$DT_SDK_BIN/dtplugcheck.exe" "$DT_SDK_BIN/DTPLUG.dll" "$E2E_DIR/nohost/"
set +e; wine_quiet "$E2E_DIR/nohost/dtplugcheck.exe" "$E2E_WIN_DIR\\Plugin\\TestValid10.dll" /RUN >"$E2E_DIR/checker.out"; code=$?; set -e
out=$(iconv -f CP932 -t UTF-8 "$E2E_DIR/checker.out" | tr -d '\r')
check "no DTHOST.exe beside the checker: Run not checked" equals "$code" "3"
check "no DTHOST.exe beside the checker: the program's line" \
  said "$out" "実行のログ: 起動できませんでした(エラー2):\"$E2E_WIN_DIR\\nohost\\DTHOST.exe\" \"$E2E_WIN_DIR\\Plugin\\TestValid10.dll\""

# A crash in a call the program makes in its own process: the call named, and
# what it costs in the program (that start, not the next one).
run_checker "$E2E_WIN_DIR\\other\\TestCrashingName.dll"
check "a crash in the name query: exit 4" equals "$code" "4"
check "a crash in the name query: the call named" \
  bash -c 'grep -q "^異常終了: GetSupportedSoftName の中で例外 0xC0000005 " <<<"$1"' _ "$out"
check "a crash in the name query: that start is lost, the next one leaves it out" \
  bash -c 'grep -q "^理由: Dusktender はこの呼び出しを自分のプロセスの中で行います。そこで異常終了した起動は失われ、次の起動からこのプラグインは DLL が入れ替わるまで読み込まれません。" <<<"$1"' _ "$out"
outputs[TestCrashingName.dll]="$out"

# A Run that crashes, and one that shows a message box, each in the host.
run_checker "$E2E_WIN_DIR\\Plugin\\TestCrashingRun.dll" /RUN
check "a crash in Run: exit 4" equals "$code" "4"
check "a crash in Run: the call and the code named" \
  bash -c 'grep -qE "^異常終了: Run の中で例外 0xC0000005 が起きました \([0-9]+\.[0-9] 秒\)$" <<<"$1"' _ "$out"
check "a crash in Run: the program's line and result" bash -c \
  'grep -qx "実行のログ: プラグインが異常終了しました(例外0xC0000005):TestCrashingRun.dll" <<<"$1" &&
   grep -q "^実行の結果: 結果:TestCrashingRun:異常終了(例外0xC0000005)(0分" <<<"$1"' _ "$out"
check "a crash in Run: the program goes on, it does not crash" \
  bash -c 'grep -q "^理由: Dusktender では Run はプラグイン ホストの中で実行されるので" <<<"$1"' _ "$out"
plugin_journal_on
run_checker "$E2E_WIN_DIR\\Plugin\\TestRunPlace.dll" /RUN
check "Run in the host beside the checker, from the checker's folder" \
  bash -c 'grep -qxF "TestRunPlace Run folder=$2 process=DTHOST.exe" <<<"$1"' _ "$(plugin_journal)" \
  "$(wine_quiet winepath -w "$DT_SDK_BIN" | tr -d '\r')"
(wine_quiet "$DT_SDK_BIN/dtplugcheck.exe" "$E2E_WIN_DIR\\Plugin\\TestBoxInRun.dll" /RUN >"$E2E_DIR/checker.out"; echo $? >"$E2E_DIR/checker.code") &
E2E_PIDS+=($!)
checker_sees_box() { grep -qF "Run: 「TestBoxInRun」が表示されています。閉じられるまで戻りません" <<<"$(iconv -f CP932 -t UTF-8 "$E2E_DIR/checker.out" 2>/dev/null)"; }
check "a box in Run: the checker says at once that it waits on it" wait_for 60 checker_sees_box
check "a box in Run: the checker waits on it" equals "$(driver answer TestBoxInRun 30000)" "Run waits for a click"
check "a box in Run: the checker ends once it is closed" wait_exit 60
out=$(iconv -f CP932 -t UTF-8 "$E2E_DIR/checker.out" | tr -d '\r')
check "a box in Run: noted" said "$out" "注意: Run の間に「TestBoxInRun」が表示されました。無人の実行では、だれも閉じられません"
check "a box in Run: still usable" equals "$(cat "$E2E_DIR/checker.code")" "0"

# The sample's settings dialog and run, through the checker.
dialog="作業日誌の設定"
(wine_quiet "$DT_SDK_BIN/dtplugcheck.exe" "$E2E_WIN_DIR\\Plugin\\DtDiary.dll" /SETTING /RUN >"$E2E_DIR/checker.out"; echo $? >"$E2E_DIR/checker.code") &
E2E_PIDS+=($!)
check "/SETTING opens the sample's dialog" driver wait "#32770" "$dialog" 30000
driver settext "#32770" "$dialog" 101 "$E2E_WIN_DIR\\checked.txt" >/dev/null
driver settext "#32770" "$dialog" 103 "チェッカーから" >/dev/null
driver command "#32770" "$dialog" 1 >/dev/null   # OK
check "the checker ends after the run" wait_exit 60
out=$(iconv -f CP932 -t UTF-8 "$E2E_DIR/checker.out" | tr -d '\r')
check "exit code 0" equals "$(cat "$E2E_DIR/checker.code")" "0"
check "ShowSetting reported" bash -c 'grep -qE "^ShowSetting: 戻り値 0、[0-9]+\.[0-9] 秒$" <<<"$1"' _ "$out"
check "Run reported" bash -c 'grep -qE "^Run: 戻りました、[0-9]+\.[0-9] 秒$" <<<"$1"' _ "$out"
check "the program's result line" bash -c 'grep -qE "^実行の結果: 結果:作業日誌を書く:終了\(0分[0-9]+秒\)$" <<<"$1"' _ "$out"
check "nothing to note" bash -c '! grep -q "^注意: " <<<"$1"' _ "$out"
check "the run wrote the chosen text into the chosen file" \
  grep -qxE '[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} チェッカーから' \
  <(iconv -f CP932 -t UTF-8 "$E2E_DIR/checked.txt" | tr -d '\r')
for file in "${!outputs[@]}"; do
  if grep -q "落ちます" <<<"${outputs[$file]}"; then check "$file: no word of Dusktender crashing with it" false; fi
done
if [ $E2E_FAILED -ne 0 ]; then echo "--- the checker's last output ---"; echo "$out"; fi
e2e_finish
