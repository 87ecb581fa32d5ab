#!/usr/bin/env bash
# The stand-ins of the built-in tasks' outside tools, started directly: each
# lands under its exact file name where the program looks for it, records
# the command line it was given, honours its options, CHKDSK takes a posted
# answer in its console window, and remove_standins leaves nothing behind.
source "$(dirname "$0")/../../e2e/lib.sh"

e2e_setup
win="$WINEPREFIX/drive_c/windows"
nav="$WINEPREFIX/drive_c/Program Files/Norton AntiVirus"
nav_value() {  # nav_value /reg:64|/reg:32: the stored folder, or <absent>
  local out
  out=$(wine_quiet reg query 'HKLM\SOFTWARE\Symantec\InstalledApps' /v NAVNT "$1" | tr -d '\r') || true
  sed -nE 's/^\s+NAVNT\s+REG_SZ\s+//p' <<<"$out" | grep . || echo "<absent>"
}

install_standins
install_scanner NAVW32
for path in "$win/SCANDSKW.EXE" "$win/defrag.exe" "$win/system32/DEFRAG.EXE" "$win/system32/CHKDSK.EXE" "$nav/NAVW32.exe"; do
  check "installed under its exact name: ${path#"$WINEPREFIX/"}" test -f "$path"
done
check "the registry names the scanner's folder in the 64-bit view" \
  equals "$(nav_value /reg:64)" 'C:\Program Files\Norton AntiVirus'

# Each tool records the command line exactly as given (trailing blank, bare
# name found by the program search, UTF-8), then its end. cmd passes a
# command line on unchanged; wine quotes the path with blanks itself.
# Fields: started by | program | arguments | first journal line.
tool_cases=(
  "cmd|SCANDSKW||SCANDSKW.EXE cmdline=SCANDSKW"
  "cmd|C:\\windows\\defrag.exe|/SAGERUN:9 |defrag.exe cmdline=C:\\windows\\defrag.exe /SAGERUN:9 "
  "cmd|C:\\windows\\system32\\DEFRAG.EXE|D: -f|DEFRAG.EXE cmdline=C:\\windows\\system32\\DEFRAG.EXE D: -f"
  "wine|C:\\Program Files\\Norton AntiVirus\\NAVW32.exe|/L /NORESULTS C:\\データ|NAVW32.exe cmdline=\"C:\\Program Files\\Norton AntiVirus\\NAVW32.exe\" /L /NORESULTS C:\\データ"
)
start_tool() {
  if [ "$how" = cmd ]; then wine_quiet cmd /c "$program${args:+ $args}" >/dev/null; else wine_quiet "$program" $args; fi
}
for case in "${tool_cases[@]}"; do
  IFS='|' read -r how program args expected <<<"$case"
  rm -f "$E2E_STANDIN_JOURNAL"
  rc=0; start_tool || rc=$?
  # Wine's cmd now and then ends with 1 without having started the program
  # (a few times in some hundred runs on a busy machine). A stand-in journals
  # before anything else, so an empty journal means it never ran: once more.
  if [ ! -s "$E2E_STANDIN_JOURNAL" ]; then rc=0; start_tool || rc=$?; fi
  check "started and ended with exit code 0: $program $args" equals "$rc" 0
  tool="${expected%% *}"
  check "journal of: $program $args" journal_is "$tool" "${expected#"$tool "}" end
done

install_scanner navwnt
check "choosing navwnt takes NAVW32.exe away" bash -c '[ -f "$1/navwnt.exe" ] && [ ! -e "$1/NAVW32.exe" ]' _ "$nav"
rm -f "$E2E_STANDIN_JOURNAL"
wine_quiet "C:\\Program Files\\Norton AntiVirus\\navwnt.exe" /A /NORESULTS
check "navwnt.exe records its command line" \
  journal_is navwnt.exe 'cmdline="C:\Program Files\Norton AntiVirus\navwnt.exe" /A /NORESULTS' end

# Options: how long it works and its exit code; the default journal.
rm -f "$E2E_STANDIN_JOURNAL"
start=$(now_ms)
rc=0; DT_STANDIN_SECONDS=1 DT_STANDIN_EXIT=3 wine_quiet 'C:\windows\system32\DEFRAG.EXE' C: -f || rc=$?
took=$(($(now_ms) - start))
check "DT_STANDIN_EXIT gives the exit code" equals "$rc" 3
check "DT_STANDIN_SECONDS=1 works at least a second (took $took ms)" test "$took" -ge 1000
default_journal="$WINEPREFIX/drive_c/dt-standins.journal"
rm -f "$default_journal"
(unset DT_STANDIN_JOURNAL; wine_quiet 'C:\windows\defrag.exe' /SAGESET:9)
check "without DT_STANDIN_JOURNAL the journal is C:\\dt-standins.journal" \
  equals "$(tr -d '\r' < "$default_journal" 2>/dev/null)" "$(printf '%s\n' 'defrag.exe cmdline="C:\windows\defrag.exe" /SAGESET:9' 'defrag.exe end')"
rm -f "$default_journal"

# CHKDSK: its console window titled with its full path, the keys posted as
# the program posts them, the answer taken after Enter; it always ends.
# Fields: case | environment | keys to post (none: post nothing) | exit code | journal events after "ask".
chkdsk_cases=(
  "Y after a stray key and Enter|DT_STANDIN_EXIT=0|0x41 0x0D 0x59 0x0D|0|key 0x41,key ENTER,key Y,key ENTER,answer Y"
  "N, exit code 2|DT_STANDIN_EXIT=2|0x4E 0x0D|2|key N,key ENTER,answer N"
  "no answer|DT_CHKDSK_NO_ANSWER_SECONDS=1||0|no answer"
  "no question|DT_CHKDSK_ASK=0 DT_STANDIN_SECONDS=1||0|"
)
chkdsk_path='C:\windows\system32\CHKDSK.EXE'
for case in "${chkdsk_cases[@]}"; do
  IFS='|' read -r name settings keys want_rc events <<<"$case"
  rm -f "$E2E_STANDIN_JOURNAL" "$E2E_DIR/chkdsk.rc"
  (rc=0; env $settings "$DT_WINE" "$chkdsk_path" C: /F </dev/null >/dev/null 2>&1 || rc=$?
   echo "$rc" > "$E2E_DIR/chkdsk.rc") &
  E2E_PIDS+=($!)
  if [ -n "$keys" ]; then
    check "[$name] console window shown" driver wait ConsoleWindowClass "" 10000
    check "[$name] its title is its full path" equals "$(driver text ConsoleWindowClass "")" "$chkdsk_path"
    check "[$name] keys posted" driver key ConsoleWindowClass "" $keys
  fi
  check "[$name] CHKDSK ends by itself" wait_exit 15
  check "[$name] exit code" equals "$(cat "$E2E_DIR/chkdsk.rc" 2>/dev/null)" "$want_rc"
  expected=("cmdline=\"$chkdsk_path\" C: /F")
  [[ "$settings" == *DT_CHKDSK_ASK=0* ]] || expected+=(ask)
  IFS=',' read -r -a more <<<"$events"
  check "[$name] journal" journal_is CHKDSK.EXE "${expected[@]}" "${more[@]}" end
done

remove_standins
check "remove_standins leaves no stand-in behind" bash -c \
  'for f in "$1/SCANDSKW.EXE" "$1/defrag.exe" "$1/system32/DEFRAG.EXE" "$1/system32/CHKDSK.EXE" "$2"; do
     [ ! -e "$f" ] || { echo "       left: $f"; exit 1; }; done' _ "$win" "$nav"
check "remove_standins deletes the registry value" equals "$(nav_value /reg:64)" "<absent>"

# For a 32-bit program: the System folder it looks in with WOW64's
# redirection off, and its installer's registry view.
DT_STANDIN_WIDTH=32 install_standins CHKDSK.EXE
DT_STANDIN_WIDTH=32 install_scanner NAVW32
check "32-bit: CHKDSK.EXE in system32, not in syswow64" \
  bash -c '[ -f "$1/system32/CHKDSK.EXE" ] && [ ! -e "$1/syswow64/CHKDSK.EXE" ]' _ "$win"
check "32-bit: the value is in the 32-bit view" equals "$(nav_value /reg:32)" 'C:\Program Files\Norton AntiVirus'
check "32-bit: and not in the 64-bit view" equals "$(nav_value /reg:64)" "<absent>"
remove_standins
check "32-bit: removed again" bash -c '[ ! -e "$1/system32/CHKDSK.EXE" ] && [ ! -e "$2" ]' _ "$win" "$nav"
check "32-bit: registry value removed" equals "$(nav_value /reg:32)" "<absent>"
e2e_finish
