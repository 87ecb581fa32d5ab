#!/usr/bin/env bash
# The disk defragmenter stand-in (mmc.exe with dfrg.msc), started as the
# program starts it and driven from outside the way the program drives it:
# the window chain found by exact class and title, the drive list, the
# button's enabled state through one volume's work, the completion dialog
# and its close button, the questions and their answers, a refused second
# instance, Alt+F4, and the faults a scenario can ask for.
source "$(dirname "$0")/../../e2e/lib.sh"

e2e_setup
install_standins mmc.exe
system="$(standin_system_dir)"
check "mmc.exe lands in the System folder" test -f "$system/mmc.exe"
check "an empty dfrg.msc beside it" bash -c '[ -f "$1" ] && [ ! -s "$1" ]' _ "$system/dfrg.msc"

title='ディスク デフラグ ツール'
done_title='最適化が完了しました'
msc='C:\windows\system32\dfrg.msc'
snapin=(MMCMainFrame "$title" MDIClient "" MMCChildFrm "$title" AfxFrameOrView42u "" AfxFrameOrView42u ""
        "ATL:723A6A38" "$title")
shown='visible enabled normal'

# start_mmc PROGRAM [VAR=VALUE...]: the tool in the background. With the
# bare name "mmc.exe" the program search finds it, as when the program starts
# it; Wine then runs it under start.exe, so only a full path gives the
# tool's own process id.
start_mmc() {
  local program="$1"; shift
  (exec env "$@" "$DT_WINE" "$program" "$msc" </dev/null >/dev/null 2>&1) &
  E2E_PIDS+=($!)
}

# find_window VAR CLASS TITLE...: VAR gets the handle of the chain's last
# window (0 and the failing step shown when a step finds nothing).
find_window() {
  local var="$1" out; shift
  if out=$(driver find "$@"); then printf -v "$var" '%s' "$out"; return 0; fi
  echo "       $out"; printf -v "$var" '%s' 0; return 1
}
# The messages the program posts, exactly. A failure shows and the checks after it tell.
post() { driver post "$@" || echo "       could not post to window $1"; }
post_space() { post "$1" 0x100 0x20 1 0x101 0x20 0xC0000001; }          # VK_SPACE down, up
post_click() { post "$1" 0x201 1 0 0x202 0 0; }                         # left button at 0,0
post_altf4() { post "$1" 0x104 0x73 0x203D0001 0x105 0x73 0xE03D0001; } # VK_F4 with Alt, down, up

lines() { printf '%s\n' "$@"; }

# Finds the frame, the button and the list of a started tool.
find_tool() {
  check "$1: main frame shown" driver wait MMCMainFrame "$title" 20000
  find_window frame MMCMainFrame "$title" || true
  check "$1: the chain to the snap-in's window, every class and title exact" find_window snap "${snapin[@]}"
  check "$1: button 最適化 in it" find_window button "${snapin[@]}" Button 最適化
  check "$1: list DEFRAG_LISTVIEW in it" find_window list "${snapin[@]}" SysListView32 DEFRAG_LISTVIEW
}

echo "# a volume from click to completion; a second instance; Alt+F4"
rm -f "$E2E_STANDIN_JOURNAL"
start_mmc 'C:\windows\system32\mmc.exe' DT_MMC_WORK_MS=2500
tool_pid=${E2E_PIDS[-1]}
find_tool "plain"
for window in frame button list; do
  check "$window shown, enabled, normal size" equals "$(driver state "${!window}")" "$shown"
done
check "the snap-in's window holds just the button and the list" \
  equals "$(driver children "$snap")" "$(lines $'Button\t最適化' $'SysListView32\tDEFRAG_LISTVIEW')"
# The test prefix (tests/wine/wine-prefix.sh) has fixed C: and Z: without
# labels, D: "DATA" and the RAM disk R: "RAMDISK"; the floppy A: and the
# CD-ROM E: are not listed.
check "a row per fixed or RAM drive: its label, or ローカル ディスク, then the letter" \
  equals "$(driver rows "$list")" "$(lines 'ローカル ディスク (C:)' 'DATA (D:)' 'RAMDISK (R:)' 'ローカル ディスク (Z:)')"
# Idle, under a tenth of a core in one of three seconds: a tool that spins
# takes more in each, however busy the machine; one still settling after its
# start may take some in the first.
idle_second() {
  local try before after said=""
  for try in 1 2 3; do
    before=$(cpu_ticks "$tool_pid"); sleep 1; after=$(cpu_ticks "$tool_pid")
    (((after - before) * 10 < $(getconf CLK_TCK))) && return 0
    said+="       second $try: $((after - before)) ticks"$'\n'
  done
  printf '%s' "$said"; return 1
}
check "idle it takes almost no CPU" idle_second

start_mmc mmc.exe
check "a second instance asks instead" driver wait '#32770' "$title" 20000
find_window refusal '#32770' "$title" || true
check "the refusal: an icon, row 2's message, OK" equals "$(driver children "$refusal")" \
  "$(lines $'Static\t' $'Static\tこのバージョンのディスク デフラグ ツールは複数のインスタンスを起動することはできません。' $'Button\tOK')"
find_window ok '#32770' "$title" Button OK || true
post_click "$ok"
check "the second instance ends once answered" wait_exit 20
check "the first one stays" equals "$(driver state "$frame")" "$shown"

post_space "$button"
check "a click with no row selected is taken" wait_journal 10 mmc.exe "defragment none"
check "and starts nothing" equals "$(driver state "$button")" "$shown"

driver mark-disabled "$list" || true
check "a row selected from outside" driver pick "$list" 1
started=$(now_ms)
post_space "$button"
check "the click disables the button" driver state "$button" 'visible disabled normal' 5000
post_space "$button"
check "a click meanwhile changes nothing" wait_journal 10 mmc.exe "click while busy"
check "the completion dialog appears" driver wait '#32770' "$done_title" 20000
took=$(($(now_ms) - started))
check "the button stays disabled while the dialog is shown" equals "$(driver state "$button")" "visible disabled normal"
check "after the work time (took $took ms)" test "$took" -ge 2500
find_window done_box '#32770' "$done_title" || true
check "the completion dialog: a text and 閉じる" \
  bash -c 'grep -qP "^Static\t.+" <<<"$1" && grep -qxF "$(printf "Button\t閉じる")" <<<"$1"' _ "$(driver children "$done_box")"
find_window close_button '#32770' "$done_title" Button 閉じる || true
post_click "$close_button"
check "a posted click on 閉じる closes it" driver gone '#32770' "$done_title" 5000
check "and the button is enabled again" driver state "$button" "$shown" 5000

post_altf4 "$frame"
check "posted Alt+F4 closes the tool" driver gone MMCMainFrame "$title" 5000
check "and it ends" wait_exit 20
check "journal of both instances" journal_is mmc.exe \
  "start $msc" "start $msc" "refused" "question 2" "answer 2 OK" "defragment none" \
  "defragment DATA (D:) list-disabled" "click while busy" "done DATA (D:)" "completion closed" "closed"

echo "# questions at the first click"
# Fields: DT_MMC_QUESTION | its message | its buttons (',' between) | the one clicked
question_cases=(
  "1|一度に最適化できるボリュームは 1 つだけです。現在行われている最適化を停止して現在のボリュームで再実行しますか?|はい(&Y),いいえ(&N)|いいえ(&N)"
  "2|このバージョンのディスク デフラグ ツールは複数のインスタンスを起動することはできません。|OK|OK"
  "3|ディスク デフラグ ツールを実行する前に、使用可能な空き領域を増やすために、いくつかのファイルを削除するか、またはほかのディスクまたは記憶装置にファイルを移動する必要があります。|はい(&Y),いいえ(&N)|はい(&Y)"
  "9|想定外のメッセージ|OK|OK"
)
for case in "${question_cases[@]}"; do
  IFS='|' read -r n message buttons answer <<<"$case"
  rm -f "$E2E_STANDIN_JOURNAL"
  start_mmc mmc.exe DT_MMC_QUESTION="$n" DT_MMC_WORK_MS=300 'DT_MMC_ROWS=A:B (D:)||(c:)'
  find_tool "[question $n]"
  check "[question $n] DT_MMC_ROWS gives the rows verbatim" equals "$(driver rows "$list")" "$(lines 'A:B (D:)' '(c:)')"
  driver pick "$list" 1 || true
  post_click "$button"
  check "[question $n] asked at the click" driver wait '#32770' "$title" 10000
  find_window box '#32770' "$title" || true
  expected=($'Static\t' $'Static\t'"$message")
  IFS=',' read -r -a captions <<<"$buttons"
  for caption in "${captions[@]}"; do expected+=($'Button\t'"$caption"); done
  check "[question $n] an icon, the message and the buttons" equals "$(driver children "$box")" "$(lines "${expected[@]}")"
  check "[question $n] no work before the answer" equals "$(driver state "$button")" "$shown"
  find_window choice '#32770' "$title" Button "$answer" || true
  post_click "$choice"
  check "[question $n] the answer closes it" driver gone '#32770' "$title" 5000
  check "[question $n] then the work, to its completion" driver wait '#32770' "$done_title" 10000
  driver close MMCMainFrame "$title" || true
  check "[question $n] WM_CLOSE ends the tool" wait_exit 20
  check "[question $n] journal" journal_is mmc.exe \
    "start $msc" "question $n" "answer $n $answer" "defragment (c:)" "done (c:)" "closed"
done

echo "# faults"
rm -f "$E2E_STANDIN_JOURNAL"
start_mmc mmc.exe DT_MMC_FAULT=stuck DT_MMC_WORK_MS=200 'DT_MMC_ROWS=SYSTEM (C:)'
find_tool "[stuck]"
driver pick "$list" 0 || true
post_space "$button"
check "[stuck] the button is disabled" driver state "$button" 'visible disabled normal' 5000
sleep 1.5
check "[stuck] and stays so long after the work time" equals "$(driver state "$button")" 'visible disabled normal'
check "[stuck] no completion dialog" driver gone '#32770' "$done_title" 0
post_altf4 "$frame"
check "[stuck] Alt+F4 still closes it" wait_exit 20
check "[stuck] journal" journal_is mmc.exe "start $msc" "defragment SYSTEM (C:)" "closed"

rm -f "$E2E_STANDIN_JOURNAL"
start_mmc mmc.exe DT_MMC_FAULT=quit:800 DT_MMC_WORK_MS=30000 'DT_MMC_ROWS=SYSTEM (C:)'
find_tool "[quit]"
driver pick "$list" 0 || true
post_space "$button"
check "[quit] the tool ends by itself" wait_exit 20
check "[quit] its windows are gone" driver gone MMCMainFrame "$title" 0
check "[quit] journal" journal_is mmc.exe "start $msc" "defragment SYSTEM (C:)" "quit"

rm -f "$E2E_STANDIN_JOURNAL"
start_mmc mmc.exe DT_MMC_NO_CLOSE_BUTTON=1 DT_MMC_WORK_MS=200 'DT_MMC_ROWS=SYSTEM (C:)'
find_tool "[no close button]"
driver pick "$list" 0 || true
post_space "$button"
check "[no close button] completion dialog" driver wait '#32770' "$done_title" 10000
seen=$(now_ms)
find_window done_box '#32770' "$done_title" || true
check "[no close button] it has no button" bash -c '! grep -q "^Button" <<<"$1"' _ "$(driver children "$done_box")"
check "[no close button] it closes by itself" driver gone '#32770' "$done_title" 10000
took=$(($(now_ms) - seen))
check "[no close button] after about 3 s (gone $took ms after it was seen)" test "$took" -ge 2000
driver close MMCMainFrame "$title" || true
check "[no close button] ends" wait_exit 20
check "[no close button] journal" journal_is mmc.exe \
  "start $msc" "defragment SYSTEM (C:)" "done SYSTEM (C:)" "completion closed by itself" "closed"

echo "# not answering: asleep at the chosen point, answering again afterwards"
# Each point reached from outside the way the program reaches it. Fields:
# DT_MMC_HANG | how long it sleeps (ms; asleep from the start, it has to
# outlast the look for its windows) | what reaches it | the journal after it
hang_cases=(
  "shown|8000|close|start $msc,hang shown,awake shown,closed"
  "count|3000|rows|start $msc,hang count,awake count,closed"
  "press|3000|press|start $msc,hang press,awake press,defragment SYSTEM (C:),closed"
  "close|3000|altf4|start $msc,hang close,awake close,closed"
)
for case in "${hang_cases[@]}"; do
  IFS='|' read -r point hang_ms action journal <<<"$case"
  rm -f "$E2E_STANDIN_JOURNAL"
  start_mmc 'C:\windows\system32\mmc.exe' DT_MMC_HANG="$point" DT_MMC_HANG_MS=$hang_ms DT_MMC_WORK_MS=60000 \
    'DT_MMC_ROWS=SYSTEM (C:)'
  find_tool "[hang $point]"
  [ "$point" = press ] && { driver pick "$list" 0 || true; }
  started=$(now_ms)
  case "$action" in
    close) driver close MMCMainFrame "$title" || true ;;
    rows) (driver rows "$list" >/dev/null || true) & ;;
    press) post_space "$button" ;;
    altf4) post_altf4 "$frame" ;;
  esac
  check "[hang $point] asleep there" wait_journal 10 mmc.exe "hang $point"
  check "[hang $point] nothing else handled meanwhile" equals "$(standin_journal | tail -n 1)" "mmc.exe hang $point"
  check "[hang $point] awake again" wait_journal 15 mmc.exe "awake $point"
  if [ "$action" = rows ]; then
    wait $!
    check "[hang $point] the count was answered only after the sleep" test $(($(now_ms) - started)) -ge $((hang_ms - 500))
  fi
  case "$action" in rows|press) driver close MMCMainFrame "$title" || true ;; esac
  check "[hang $point] ends" wait_exit 20
  IFS=',' read -r -a events <<<"$journal"
  check "[hang $point] journal" journal_is mmc.exe "${events[@]}"
done

# Late windows: each check of absence counts only while the delay still runs.
late=3000
rm -f "$E2E_STANDIN_JOURNAL"
started=$(now_ms)
start_mmc mmc.exe DT_MMC_LATE_MS=$late
found=yes; driver find MMCMainFrame "$title" >/dev/null || found=no
if (($(now_ms) - started < late)); then check "[late] no main frame at first" equals "$found" no
else e2e_skip "[late] the machine took $late ms to look"; fi
check "[late] the main frame appears" driver wait MMCMainFrame "$title" 20000
check "[late] not before the delay" test $(($(now_ms) - started)) -ge $late
seen=$(now_ms)
found=yes; driver find MMCMainFrame "$title" MDIClient "" >/dev/null || found=no
if (($(now_ms) - seen < late - 500)); then check "[late] nothing inside it at first" equals "$found" no
else e2e_skip "[late] the machine took $late ms to look"; fi
for _ in $(seq 100); do driver find "${snapin[@]}" SysListView32 DEFRAG_LISTVIEW >/dev/null && break; sleep 0.2; done
find_tool "[late]"
driver close MMCMainFrame "$title" || true
check "[late] ends" wait_exit 20
check "[late] journal" journal_is mmc.exe "start $msc" "closed"

echo "# installing and removing"
remove_standins
check "remove_standins takes mmc.exe and dfrg.msc away" \
  bash -c '[ ! -e "$1/mmc.exe" ] && [ ! -e "$1/dfrg.msc" ]' _ "$system"
wow64="$WINEPREFIX/drive_c/windows/syswow64"
DT_STANDIN_WIDTH=32 install_standins mmc.exe
check "32-bit: the 32-bit build's mmc.exe in system32 (where the program looks, redirection off)" \
  cmp -s "$DT_RELEASE_STANDINS/system/mmc.exe" "$system/mmc.exe"
check "32-bit: dfrg.msc beside it, none in syswow64" \
  bash -c '[ -f "$1/dfrg.msc" ] && [ ! -e "$2/dfrg.msc" ] && [ ! -e "$2/mmc.exe" ]' _ "$system" "$wow64"
remove_standins
check "32-bit: removed again" bash -c '[ ! -e "$1/mmc.exe" ] && [ ! -e "$1/dfrg.msc" ]' _ "$system"
e2e_finish
