#!/usr/bin/env bash
# Writes the user relies on that fail are said. A CustomTask.ini that cannot
# be changed (immutable: the tests run as root, whom no file mode stops):
# the custom task's OK and the switch in the タスク menu each bring a message
# naming the file and a log line, the values hold for the session, the file
# keeps its bytes. A LogFile in a folder that does not exist: one line in the
# log window over a whole run, read back through ログ保存.
source "$(dirname "$0")/../lib.sh"

ini_win="$E2E_WIN_DIR\\CustomTask.ini"

# default_slot N: a section of CustomTask.ini not in use, every key present.
default_slot() { printf '%s\n' "[$1]" "Usual=False" "RunEnabled=False" "ListIndex=-1" "TaskName=" "CommandLine="; }


# --- CustomTask.ini immutable ---
e2e_setup win10
# Every key present: start-up has nothing to write back, so only the OK and
# the menu can bring the line.
mapfile -t ini < <(custom_slot 1 "夜のA" "cmd.exe /c exit" 0
                   for n in 2 3 4 5 6 7 8 9; do default_slot $n; done)
write_custom_ini "${ini[@]}"
before="$(md5sum < "$E2E_DIR/CustomTask.ini")"
if chattr +i "$E2E_DIR/CustomTask.ini" 2>/dev/null; then
  trap 'chattr -i "$E2E_DIR/CustomTask.ini" 2>/dev/null || true' EXIT
  start_program
  check "the main window appears" driver wait DusktenderMain Dusktender 60000
  reason_of() { sed -n '3,$p' <<<"$1"; }

  # The settings dialog of the first row, its name changed, then OK.
  driver select DusktenderMain Dusktender 101 0 >/dev/null
  driver command DusktenderMain Dusktender 103 >/dev/null
  check "the custom task's dialog opens" driver wait DusktenderForm "カスタムタスクの設定" 10000
  driver settext DusktenderForm "カスタムタスクの設定" 101 "夜のB" >/dev/null
  driver command DusktenderForm "カスタムタスクの設定" 1 >/dev/null
  said="$(driver answer Dusktender 10000 || true)"
  said_head="$(printf '設定を保存できませんでした。\n%s' "$ini_win")"
  check "OK brings the message naming the file" equals "$(sed -n '1,2p' <<<"$said")" "$said_head"
  check "the message gives the system's reason" test -n "$(reason_of "$said")"
  check "the new name holds for the session" \
    equals "$(driver items DusktenderMain Dusktender 101 | head -1)" "夜のB(User)"

  # Slot 2 switched on from the menu.
  driver command DusktenderMain Dusktender 203 >/dev/null
  toggled="$(driver answer Dusktender 10000 || true)"
  check "the menu's switch brings the message naming the file" equals "$(sed -n '1,2p' <<<"$toggled")" "$said_head"
  check "with the same reason" equals "$(reason_of "$toggled")" "$(reason_of "$said")"
  check "slot 2 is on for the session" \
    equals "$(driver items DusktenderMain Dusktender 101 | tr '\n' ',')" "夜のB(User),(User),シャットダウン,"

  driver close DusktenderMain Dusktender >/dev/null || true
  check "the program ends without another message" wait_exit 30
  check "the file keeps its bytes" equals "$(md5sum < "$E2E_DIR/CustomTask.ini")" "$before"
  error_line="設定を保存できませんでした:$ini_win(エラー5)"
  check "the log has the line, once for the OK and once for the menu, nothing more from the exit" \
    equals "$(log_lines | grep -cxF -- "$error_line")" "2"
  chattr -i "$E2E_DIR/CustomTask.ini"
  trap - EXIT
else
  e2e_skip "CustomTask.ini immutable: this file system cannot make it so (chattr +i)"
fi

# --- LogFile in a folder that does not exist, a whole run under /AUTORUN ---
e2e_setup win10
mapfile -t ini < <(custom_slot 1 "夜のA" "$(journal_command A 1)" 0
                   custom_slot 2 "夜のB" "$(journal_command B 1)" 1)
write_custom_ini "${ini[@]}"
missing_win="$E2E_WIN_DIR\\no such folder\\run.log"
set_setting Settings LogFile "$missing_win"
set_setting Settings AutoEnd False
set_setting Settings RunShutdown False
start_program /AUTORUN
journal_done() { [ "$(journal_lines | tr '\n' ',')" == "A start,A end,B start,B end," ]; }
check "both tasks ran" wait_for 90 journal_done
check "the run ends with the window idle" driver wait DusktenderMain Dusktender 30000

# ログ保存 from the log window, into the program folder.
saved_win="$E2E_WIN_DIR\\saved.log"
driver command DusktenderMain Dusktender 212 >/dev/null
check "the log window shows" driver wait DusktenderLog "ログ" 10000
driver command DusktenderLog "ログ" 200 >/dev/null
check "the save dialog opens" driver wait "#32770" "ファイルの保存" 10000
# The file name box: a combo box (1148) or, in other layouts, an edit box (1152).
driver settext "#32770" "ファイルの保存" 1148 "$saved_win" >/dev/null ||
  driver settext "#32770" "ファイルの保存" 1152 "$saved_win" >/dev/null
driver command "#32770" "ファイルの保存" 1 >/dev/null
check "the log is saved" wait_for 20 test -s "$E2E_DIR/saved.log"
no_message() { ! driver wait "#32770" Dusktender 2000 >/dev/null; }
check "a save that works says nothing" no_message
driver close DusktenderMain Dusktender >/dev/null || true
check "the program ends" wait_exit 30

saved_lines() { iconv -f CP932 -t UTF-8 "$E2E_DIR/saved.log" | tr -d '\r' | cut -c21-; }
check "the run is in the saved log" bash -c 'grep -qxF "全タスク完了" <<<"$1"' _ "$(saved_lines)"
check "exactly one line says the LogFile failed" \
  equals "$(saved_lines | grep -F 'ログファイル')" "ログファイルに書き込めませんでした(エラー3):$missing_win"
check "no folder was made for it" test ! -e "$E2E_DIR/no such folder"
e2e_finish
