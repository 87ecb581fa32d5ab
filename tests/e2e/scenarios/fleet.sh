#!/usr/bin/env bash
# A computer among many: an unattended night writes its events to the
# Application log (Wine's ReportEventW writes each event's strings to its
# debug output, with a fixme line naming its type and id) and registers the
# event source; its record goes to ReportFolder, kept owed while the folder
# is missing and delivered at the next start; /SUMMARY sums the folder up
# with no window; StartSpread puts the night's start off, counted down on
# the status line, and キャンセル ends the wait.
source "$(dirname "$0")/../lib.sh"

exit_code() { local code=0; wait "$1" || code=$?; echo "$code"; }
# The program with Wine's event-log channels on, its debug output kept.
start_with_events() {
  (cd "$E2E_DIR" && WINEDEBUG=fixme+advapi,trace+eventlog,warn+eventlog,err+eventlog \
     exec "$DT_WINE" "$E2E_DIR/Dusktender.exe" "$@" </dev/null >/dev/null 2>"$E2E_DIR/wine-debug.txt") &
  E2E_PIDS+=($!)
}
# Wine's debugstr_w: a character outside ASCII as \xxxx (lower-case hex).
wine_escaped() {
  python3 -c 'import sys; print("".join(c if ord(c) < 128 else "\\%04x" % ord(c) for c in sys.argv[1]))' "$1"
}
# event CHANNEL TYPE ID TEXT: the event's fixme line (type, id) and its string on the channel.
event() {
  local debug="$E2E_DIR/wine-debug.txt" text
  text="$(wine_escaped "$4")"
  grep -qE "fixme:advapi:ReportEventW \([0-9A-Fa-fx]+,$2,0x0000,$3," "$debug" ||
    { echo "       no event $2 $3"; grep ReportEventW "$debug" | sed 's/^/       | /'; return 1; }
  grep -qF -- "$1:eventlog:ReportEventW L\"$text\"" "$debug" ||
    { echo "       not said on $1: $text"; grep eventlog "$debug" | sed 's/^/       | /'; return 1; }
}
in_share() { iconv -f CP932 -t UTF-8 "$share/$computer.log" | tr -d '\r' | cut -c21-; }
share_has() { in_share | grep -qF -- "$1" || { echo "       the shared record lacks: $1"; return 1; }; }
share_lacks() { ! in_share | grep -qF -- "$1" || { echo "       the shared record has: $1"; return 1; }; }
# count_lines_starting TEXT: how many lines of the log begin with TEXT.
count_lines_starting() { log_lines | grep -cF -- "$1" || true; }
source_value() { wine_quiet reg query "$source_key" /v "$1" | tr -d '\r' | grep -E "^\s+$1\s" | sed -E 's/^\s+\S+\s+\S+\s+//'; }
spread_said() { log_lines | grep -qE '^開始を .+ 遅らせます\(StartSpread:1440分\)$'; }
status_counts_down() {
  equals "$(driver ctltext DusktenderMain Dusktender 108)" "開始待ち(コンピューターごとに開始をずらしています)" &&
    driver ctltext DusktenderMain Dusktender 109 | grep -q "^あと "
}

computer=$(wine_quiet cmd /c echo %COMPUTERNAME% | tr -d '\r')
share="$E2E_DIR/share"
share_win="$E2E_WIN_DIR\\share"
source_key='HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Dusktender'
wine_quiet reg delete "$source_key" /f >/dev/null 2>&1 || true

# A night with a task that fails; the shared folder is not there yet.
e2e_setup winxp
write_custom_ini "$(custom_slot 1 "夜1" "cmd.exe /c exit 0" 0)" "$(custom_slot 2 "夜2" "cmd.exe /c exit 3" 1)"
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
set_setting Settings ReportFolder "$share_win"
start_with_events /AUTORUN
check "[events] the night ends the program" wait_exit 60
check "[events] exit code 1" equals "$(exit_code "${E2E_PIDS[-1]}")" 1
check "[events] the start: information 1000, two tasks" event trace 0x0004 0x000003e8 "2"
check "[events] the failed task: error 1001, its result line" \
  event err 0x0001 0x000003e9 "$(log_lines | grep '^結果:夜2:')"
check "[events] the end: warning 1002, the morning's tally" \
  event warn 0x0002 0x000003ea "2 件中 1 件正常終了、1 件エラー終了"
check "[events] the source registered for Event Viewer: this program" \
  equals "$(source_value EventMessageFile)" "$E2E_WIN_DIR\\Dusktender.exe"
check "[events] with the kinds it writes" equals "$(source_value TypesSupported)" 0x7
check "[queued] the folder cannot be reached: said once" \
  equals "$(count_lines_starting "実行の記録を報告フォルダーに置けません(次の起動時と実行後に再び試みます):$share_win\\$computer.log(")" 1
check "[queued] no file in the missing folder" test ! -e "$share/$computer.log"

# The next start (no night) finds the folder and delivers the owed record.
mkdir -p "$share"
start_program
check "[queued] the next start delivers it" wait_log 60 "保留していた実行の記録を報告フォルダーに置きました:$share_win\\$computer.log"
check "[queued] the night's record is there" share_has "結果:夜2:エラー終了(終了コード3)("
check "[queued] never half a file: no temporary left" test ! -e "$share/$computer.log.tmp"
driver close DusktenderMain "Dusktender" >/dev/null
check "[queued] closed" wait_exit 30

# A night with the folder there: delivered as it ends, every task normal now.
write_custom_ini "$(custom_slot 1 "夜1" "cmd.exe /c exit 0" 0)"
start_with_events /AUTORUN
check "[delivered] the night ends the program" wait_exit 60
check "[delivered] exit code 0" equals "$(exit_code "${E2E_PIDS[-1]}")" 0
check "[delivered] the end: information 1002" event trace 0x0004 0x000003ea "1 件中 1 件正常終了"
check "[delivered] no failure event" bash -c '! grep -q "0x000003e9" "$1"' _ "$E2E_DIR/wine-debug.txt"
check "[delivered] the record of this night" share_has "結果:夜1:正常終了("
check "[delivered] not the night before" share_lacks "結果:夜2"

# /SUMMARY over the folder: this computer's record, others', a damaged one,
# an old one, and computers.txt naming one that never ran.
today=$(date +%Y/%m/%d)
old=$(date -d '3 days ago' +%Y/%m/%d)
record() {  # record FILE DAY RESULT
  printf '%s\r\n' "$2 02:00:00 実行" "$2 02:00:00 スクリーンセーバーの起動抑止オプション:False" \
    "$2 02:00:00 A実行:True" "$2 02:00:00 キャンセル:False" "$2 02:00:00 A実行" \
    "$2 02:00:09 結果:A:$3(0分9秒)" "$2 02:00:09 スクリーンセーバーの起動抑止オプション:False" \
    "$2 02:00:09 終了タスク実行:True" "$2 02:00:09 キャンセル:False" "$2 02:00:09 終了タスク実行" |
    iconv -f UTF-8 -t CP932 >"$share/$1"
}
record ZZ-FAIL.log "$today" "エラー終了(終了コード5)"
record ZZ-OLD.log "$old" "正常終了"
printf '\x00\x01garbage\r\n' >"$share/ZZ-BROKEN.log"
printf '%s\r\n' "$computer" ZZ-OLD ZZ-NEVER >"$share/computers.txt"
start_in "$E2E_DIR" Dusktender.exe /SUMMARY "$share_win"
E2E_PIDS+=($!)
check "[summary] it ends by itself" wait_exit 60
check "[summary] exit code 1: some computers did not run or did not end normally" \
  equals "$(exit_code "${E2E_PIDS[-1]}")" 1
check "[summary] UTF-8 with its mark" bash -c 'head -c 3 "$1" | od -An -tx1 | grep -q "ef bb bf"' _ "$share/summary.csv"
summary=$(tail -c +4 "$share/summary.csv" | tr -d '\r')
check "[summary] its rows" equals "$(cut -d, -f1,4,5,6 <<<"$summary" | sort)" "$(sort <<EOT
$computer,1 件中 1 件正常終了,正常終了,
ZZ-BROKEN,記録を読めません,記録を読めません,
ZZ-FAIL,1 件中 0 件正常終了、1 件エラー終了,エラー終了,A:エラー終了(終了コード5)
ZZ-NEVER,未実行,未実行,
ZZ-OLD,未実行,未実行,
コンピューター,結果,最も悪い結果,正常に終了しなかったタスク
EOT
)"
start_in "$E2E_DIR" Dusktender.exe /SUMMARY "$E2E_WIN_DIR\\no-such-folder"
E2E_PIDS+=($!)
check "[summary] a folder that is not there" wait_exit 60
check "[summary] exit code 3" equals "$(exit_code "${E2E_PIDS[-1]}")" 3

# StartSpread: the night waits, counted down, until キャンセル.
e2e_setup winxp
write_custom_ini "$(custom_slot 1 "夜1" "cmd.exe /c exit 0" 0)"
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
set_setting Settings StartSpread 1440
start_program /AUTORUN
check "[spread] the wait is said" wait_for 60 spread_said
check "[spread] the status line counts down" status_counts_down
driver command DusktenderMain "" 106 >/dev/null   # キャンセル
check "[spread] キャンセル ends the wait: the task left out" wait_log 60 "結果:夜1:中止(0分0秒)"
check "[spread] the run ends, the program stays" wait_log 60 "終了"
driver close DusktenderMain "" >/dev/null
check "[spread] closed, it ends" wait_exit 30
check "[spread] exit code 2" equals "$(exit_code "${E2E_PIDS[-1]}")" 2
e2e_finish
