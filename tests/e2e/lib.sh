# Sourced by every end-to-end scenario, the stand-ins' self-tests and the
# scripts under scripts/ (through tests/wine/scripts-env.sh): the one home of
# their shell helpers. Installs the release folder into a program folder of
# the tests' Wine prefix, starts the program with its command line, drives it
# from outside (drive.sh, which run.sh shares) and reads back what it stored.
set -Eeuo pipefail
# A command that fails outside a check ends the scenario: say which, or the
# test would end with no word of why (said by the scenario's own shell, not
# into a captured $(...)). Where a scenario turns errexit off to read an exit
# code itself, nothing stops and nothing is said.
trap 'e2e_rc=$?; ((BASH_SUBSHELL)) || [[ $- != *e* ]] || echo "FAIL - stopped at ${BASH_SOURCE[0]##*/}:$LINENO (exit $e2e_rc): $BASH_COMMAND"' ERR
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../wine/worker.sh"
source "$here/../wine/wine-env.sh"
: "${DT_DIST:?}" "${DT_DRIVER:?}" "${DT_E2E_WORK:?}"
source "$here/drive.sh"

E2E_NAME="$(basename "${0%.sh}")"
E2E_WIN_DIR="C:\\dt-e2e\\$E2E_NAME"
E2E_DIR="$WINEPREFIX/drive_c/dt-e2e/$E2E_NAME"
E2E_LOG_WIN="$E2E_WIN_DIR\\run.log"
E2E_LOG="$E2E_DIR/run.log"
E2E_PIDS=()
E2E_FAILED=0
E2E_SKIPPED=0

# e2e_setup [WINVER] [DIST]: fresh program folder and settings; the LogFile
# setting points into the program folder.
e2e_setup() {
  local version="${1:-win10}" dist="${2:-$DT_DIST}"
  # A program left over from an earlier, interrupted run would refuse to start twice.
  wine_quiet taskkill /f /im Dusktender.exe >/dev/null 2>&1 || true
  # A folder left read-only by an interrupted run (chattr +i) could not be removed.
  chattr -R -i "$E2E_DIR" 2>/dev/null || true
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR"
  export DT_DRIVER_ERRORS="$E2E_DIR.driver-errors.txt"
  rm -f "$DT_DRIVER_ERRORS"
  cp -r "$dist"/. "$E2E_DIR/"
  wine_quiet reg delete 'HKCU\Software\Dusktender' /f >/dev/null || true
  wine_said reg add 'HKCU\Software\Wine' /v Version /d "$version" /f
  set_setting Settings LogFile "$E2E_LOG_WIN"
  # The finish action comes at once: a scenario that reaches it would
  # otherwise wait out the countdown (finish_countdown.sh and
  # startup_and_close.sh take this back to see it).
  set_setting Settings FinishCountdown 0
}

# wine_said PROGRAM ARGS...: runs it, its output dropped unless it fails.
# A set-up step that fails is tried once more (said in the output): a Wine
# client that could not reach its server is not the scenario's fault.
wine_said() {
  local out rc try
  for try in 1 2; do
    out=$("$DT_WINE" "$@" </dev/null 2>&1) && return 0
    rc=$?
    echo "       failed (exit $rc, try $try): $*"; tail -n 8 <<<"$out" | sed 's/^/       | /'
  done
  return $rc
}
# fresh_wine_server: this worker's Wine server (and every Wine process of
# the worker) started anew. A server hands out process ids in the order the
# processes start only until it has freed a few hundred; after that it
# reuses old ones, so a scenario whose outcome rests on that order (Wine's
# log-off asks one process after another, by id) starts its programs on a
# fresh server.
fresh_wine_server() { dt_stop_wine_server; dt_start_wine_server; }
set_setting() { wine_said reg add "HKCU\\Software\\Dusktender\\$1" /v "$2" /d "$3" /f; }
# delete_setting SECTION KEY: the stored value removed, so that a later check
# sees only what the program writes from then on.
delete_setting() { wine_said reg delete "HKCU\\Software\\Dusktender\\$1" /v "$2" /f; }

# get_setting SECTION KEY: the stored text, or <absent>. Asked twice before
# it counts as absent: on a busy machine a reg.exe now and then ends without
# an answer (seen once in many runs side by side).
get_setting() {
  local out line try
  for try in 1 2; do
    out=$(wine_quiet reg query "HKCU\\Software\\Dusktender\\$1" /v "$2" | iconv -f CP932 -t UTF-8 | tr -d '\r') || true
    line=$(grep -E "^\s+$2\s+REG_SZ" <<<"$out" || true)
    [ -z "$line" ] || break
  done
  if [ -z "$line" ]; then echo "<absent>"; else sed -E "s/^\s+$2\s+REG_SZ\s*//" <<<"$line"; fi
}

# start_program ARGS...: starts Dusktender.exe of the program folder in the background.
start_program() {
  start_in "$E2E_DIR" Dusktender.exe "$@"
  E2E_PIDS+=($!)
}

# wait_exit TIMEOUT_S [PID]: waits for the program (the last started by default) to end.
wait_exit() {
  local timeout="$1" pid="${2:-${E2E_PIDS[-1]}}"
  local waited=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.2; waited=$((waited + 1))
    if [ $waited -ge $((timeout * 5)) ]; then return 1; fi
  done
  wait "$pid" 2>/dev/null || true
}

# wait_for SECONDS COMMAND...: until the command succeeds, at most SECONDS.
wait_for() {
  local tries=$(($1 * 10)); shift
  until "$@"; do ((--tries > 0)) || return 1; sleep 0.1; done
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# running PATTERN: a Wine process of this worker's prefix (a 32-bit one runs
# under qemu) whose command line holds PATTERN: another worker's scenario
# side by side, or a process left from an interrupted run, does not count;
# gone_within SECONDS PATTERN: waits until there is none, at most SECONDS.
running() {
  local pid
  for pid in $(pgrep -f -- "$1"); do ours "$pid" && return 0; done
  return 1
}
# ours PID: a live Wine process (Wine's loader, or qemu for a 32-bit one) of
# this worker's prefix.
ours() {
  local exe env
  exe=$(readlink "/proc/$1/exe" 2>/dev/null) || return 1
  [[ "$exe" == */wine* || "$exe" == */qemu-i386* ]] || return 1
  env=$(tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null) || return 1
  grep -qxF "WINEPREFIX=$WINEPREFIX" <<<"$env"
}
gone_within() {  # gone_within SECONDS PATTERN
  local waited=0
  while running "$2"; do
    sleep 0.5; waited=$((waited + 1))
    ((waited < $1 * 2)) || { echo "       still running: $2"; return 1; }
  done
}

# cpu_ticks PID: the CPU time the host process has used so far (user and
# system), in clock ticks (getconf CLK_TCK a second).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

log_lines() { [ -f "$E2E_LOG" ] && iconv -f CP932 -t UTF-8 "$E2E_LOG" | tr -d '\r' | sed -E 's/^[0-9]{4}\/[0-9]{2}\/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} //'; }

check() {  # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; E2E_FAILED=1; fi
}
equals() { [ "$1" == "$2" ] || { echo "       expected: $2"; echo "       actual:   $1"; return 1; }; }
# said OUTPUT LINE: a program printed LINE, a whole line of OUTPUT.
said() { grep -qxF -- "$2" <<<"$1" || { echo "       not said: $2"; sed 's/^/       | /' <<<"$1"; return 1; }; }
# read_log: the log's lines (log_lines) read whole into E2E_LOG_TEXT, so that
# a grep that stops at its first match cannot break the reader's pipe (under
# pipefail that failed an early match in a long log); a missing or unreadable
# log is a failure, never an empty log.
read_log() {
  [ -f "$E2E_LOG" ] || { echo "       no log: $E2E_LOG"; return 1; }
  E2E_LOG_TEXT=$(log_lines) || { echo "       log unreadable: $E2E_LOG"; return 1; }
}
log_has() { read_log && grep -qxF -- "$1" <<<"$E2E_LOG_TEXT" || { echo "       log lacks: $1"; return 1; }; }
# log_in_order LINE...: the log holds these lines in this order (others may
# come between). A line ending in * matches any line it begins.
log_in_order() {
  local -a lines; mapfile -t lines < <(log_lines)
  local at=0 want found
  for want in "$@"; do
    found=""
    while ((at < ${#lines[@]})); do
      local line="${lines[at]}"; at=$((at + 1))
      if [[ "$want" == *'*' && "$line" == "${want%\*}"* ]] || [[ "$line" == "$want" ]]; then found=1; break; fi
    done
    [ -n "$found" ] || { echo "       not found in order: $want"; return 1; }
  done
}
log_lacks() { read_log || return 1; ! grep -qxF -- "$1" <<<"$E2E_LOG_TEXT" || { echo "       log has: $1"; return 1; }; }
# wait_log SECONDS LINE: waits until the log holds LINE, at most SECONDS.
wait_log() { wait_for "$1" log_has "$2" >/dev/null 2>&1 || log_has "$2"; }

# e2e_skip WHY: a part this machine cannot run. Said, and the scenario ends
# as skipped (exit 77, its tests' SKIP_RETURN_CODE in tests/e2e/CMakeLists.txt)
# unless a check failed: never a pass.
e2e_skip() { echo "skip - $1"; E2E_SKIPPED=1; }

e2e_finish() {
  for pid in "${E2E_PIDS[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      echo "FAIL - a program started by the scenario is still running"; E2E_FAILED=1
      kill "$pid" 2>/dev/null || true
    fi
  done
  if [ $E2E_FAILED -ne 0 ]; then
    echo "--- log of the run ---"; log_lines || true
    if [ -s "${DT_DRIVER_ERRORS:-}" ]; then
      echo "--- what Wine said while the driver ran ---"; tail -n 20 "$DT_DRIVER_ERRORS"
    fi
    exit 1
  fi
  if ((E2E_SKIPPED)); then exit 77; fi
}

# user_appdata_dir: the Unix path of the prefix user's application data
# folder (%APPDATA%), where plug-ins keep their settings.
user_appdata_dir() {
  local appdata try
  # Asked again when a cmd.exe ended without an answer (a busy machine):
  # an empty answer would point the scenario at "/Dusktender/...".
  for try in 1 2 3; do
    appdata=$(wine_quiet cmd /c echo %APPDATA% | tr -d '\r')
    [[ "$appdata" == [A-Za-z]:\\* ]] && break
  done
  [[ "$appdata" == [A-Za-z]:\\* ]] || { echo "user_appdata_dir: no answer from cmd.exe" >&2; return 1; }
  sed 's|^[Cc]:\\|'"$WINEPREFIX"'/drive_c/|; s|\\|/|g' <<<"$appdata"
}

# write_custom_ini LINES...: CustomTask.ini of the program folder, in CP932 with CR LF.
write_custom_ini() {
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 > "$E2E_DIR/CustomTask.ini"
}
# plugin_journal_on: the test plug-ins journal into the program folder;
# plugin_journal prints what they wrote.
plugin_journal_on() { export DT_PLUGIN_JOURNAL="$E2E_WIN_DIR\\plugins.journal"; }
plugin_journal() { [ -f "$E2E_DIR/plugins.journal" ] && tr -d '\r' < "$E2E_DIR/plugins.journal"; }

custom_ini_text() { iconv -f CP932 -t UTF-8 "$E2E_DIR/CustomTask.ini" | tr -d '\r'; }
# slot_keys: each section of CustomTask.ini as "[n] Usual RunEnabled ListIndex"
# ("-" for a missing key), in the file's order.
slot_keys() {
  custom_ini_text | awk -F= '
    /^\[/ { if (s) print s, u, r, l; s = $0; u = r = l = "-"; next }
    $1 == "Usual" { u = $2 } $1 == "RunEnabled" { r = $2 } $1 == "ListIndex" { l = $2 }
    END { if (s) print s, u, r, l }'
}

# custom_slot N NAME COMMAND LISTINDEX [RUNENABLED]: one section of CustomTask.ini in use.
custom_slot() {
  printf '%s\n' "[$1]" "Usual=True" "RunEnabled=${5:-True}" "ListIndex=$4" "TaskName=$2" "CommandLine=$3"
}

# A command for a custom task: appends "<tag> start", waits about SECONDS, appends "<tag> end".
journal_command() {
  local tag="$1" seconds="$2" file="$E2E_WIN_DIR\\journal.txt"
  echo "cmd.exe /c echo $tag start>>$file & ping -n $((seconds + 1)) 127.0.0.1 >nul & echo $tag end>>$file"
}
journal_lines() { [ -f "$E2E_DIR/journal.txt" ] && tr -d '\r' < "$E2E_DIR/journal.txt" | sed 's/ *$//'; }

# --- Stand-ins for the outside tools of the built-in tasks (tests/standins) ---
# They record what they received in the scenario's journal (DT_STANDIN_JOURNAL,
# exported here before the program starts). Their options, read from the
# environment the program passes on to them:
#   SCANDSKW.EXE, defrag.exe, DEFRAG.EXE, NAVW32.exe, navwnt.exe, CHKDSK.EXE:
#     DT_STANDIN_SECONDS and DT_STANDIN_EXIT, how long they work and their exit code
#   CHKDSK.EXE: DT_CHKDSK_ASK=0 keeps it from asking, DT_CHKDSK_NO_ANSWER_SECONDS
#     (60) ends it unanswered
#   mmc.exe (the disk defragmenter snap-in, with dfrg.msc): DT_MMC_ROWS (drive
#     list rows, '|' between them), DT_MMC_WORK_MS (2000 per volume),
#     DT_MMC_QUESTION (1, 2, 3: that question at the first click; 9: an unknown
#     one), DT_MMC_FAULT (stuck, quit:<ms>), DT_MMC_LATE_MS, DT_MMC_NO_CLOSE_BUTTON=1,
#     DT_MMC_HANG (<point>[:<n>]: where its window thread stops answering);
#     tests/standins/mmc.cpp lists its points and journal events
# DT_STANDIN_WIDTH=64 (default) or 32 is the width of the program under test:
# it picks the registry view where that program's writer (an installer of its
# width) leaves a value, and for 32 the 32-bit build's mmc.exe
# (DT_RELEASE_STANDINS). The System folder is system32 for both: the program
# looks for and starts its tools with WOW64's redirection off.
E2E_STANDIN_JOURNAL="$E2E_DIR/standins.journal"
E2E_STANDIN_MANIFEST="$WINEPREFIX/drive_c/dt-standins.installed"  # what to take away again
E2E_NAV_WIN_DIR='C:\Program Files\Norton AntiVirus'

standin_system_dir() {
  case "${DT_STANDIN_WIDTH:-64}" in
    64 | 32) echo "$WINEPREFIX/drive_c/windows/system32" ;;
    *) echo "DT_STANDIN_WIDTH must be 64 or 32" >&2; return 1 ;;
  esac
}
standin_reg_view() { echo "/reg:${DT_STANDIN_WIDTH:-64}"; }

# The first install of a scenario clears what an interrupted earlier one left
# behind, points the journal into this scenario's folder and removes the
# stand-ins again when the scenario ends, whichever way it ends.
standins_begin() {
  : "${DT_STANDINS:?DT_STANDINS (the stand-ins build folder) is not set}"
  [ -z "${E2E_STANDINS_BEGUN:-}" ] || return 0
  E2E_STANDINS_BEGUN=1
  remove_standins
  export DT_STANDIN_JOURNAL="$E2E_WIN_DIR\\standins.journal"
  rm -f "$E2E_STANDIN_JOURNAL"
  trap remove_standins EXIT
}

standin_copy() {  # standin_copy FROM TO
  cp "$1" "$2"
  echo "file $2" >> "$E2E_STANDIN_MANIFEST"
}

# install_standins [FILE...]: copies the named stand-ins (default all four
# command-line tools: SCANDSKW.EXE and defrag.exe to the Windows folder,
# DEFRAG.EXE and CHKDSK.EXE to the System folder; mmc.exe only when named,
# to the System folder with an empty dfrg.msc beside it). The names are the
# exact file names.
install_standins() {
  standins_begin
  local tools=("$@") tool system
  ((${#tools[@]})) || tools=(SCANDSKW.EXE defrag.exe DEFRAG.EXE CHKDSK.EXE)
  for tool in "${tools[@]}"; do
    case "$tool" in
      SCANDSKW.EXE | defrag.exe) standin_copy "$DT_STANDINS/windows/$tool" "$WINEPREFIX/drive_c/windows/$tool" ;;
      DEFRAG.EXE | CHKDSK.EXE) standin_copy "$DT_STANDINS/system/$tool" "$(standin_system_dir)/$tool" ;;
      mmc.exe)
        system="$(standin_system_dir)"
        # A 32-bit tool for a 32-bit program under test (its list view's record layout).
        if [ "${DT_STANDIN_WIDTH:-64}" = 32 ]; then
          standin_copy "${DT_RELEASE_STANDINS:?DT_RELEASE_STANDINS (the 32-bit stand-ins) is not set}/system/mmc.exe" "$system/mmc.exe"
        else
          standin_copy "$DT_STANDINS/system/mmc.exe" "$system/mmc.exe"
        fi
        : > "$system/dfrg.msc"
        echo "file $system/dfrg.msc" >> "$E2E_STANDIN_MANIFEST"
        ;;
      *) echo "install_standins: no stand-in named $tool" >&2; return 1 ;;
    esac
  done
}

# install_scanner [NAVW32|navwnt|none]: the scanner's folder
# C:\Program Files\Norton AntiVirus, named by the value NAVNT of
# HKLM\SOFTWARE\Symantec\InstalledApps, holding only the chosen program
# (default NAVW32.exe; none: the folder and value without a program).
install_scanner() {
  standins_begin
  local choice="${1:-NAVW32}" view dir
  view="$(standin_reg_view)"
  dir="$WINEPREFIX/drive_c/Program Files/Norton AntiVirus"
  if ! wine_quiet reg query 'HKLM\SOFTWARE\Symantec' "$view" >/dev/null; then
    echo "regkey $view" >> "$E2E_STANDIN_MANIFEST"
  fi
  wine_quiet reg add 'HKLM\SOFTWARE\Symantec\InstalledApps' /v NAVNT /d "$E2E_NAV_WIN_DIR" /f "$view" >/dev/null
  echo "regvalue $view" >> "$E2E_STANDIN_MANIFEST"
  if [ ! -d "$dir" ]; then mkdir -p "$dir"; echo "dir $dir" >> "$E2E_STANDIN_MANIFEST"; fi
  rm -f "$dir/NAVW32.exe" "$dir/navwnt.exe"
  case "$choice" in
    NAVW32 | navwnt) standin_copy "$DT_STANDINS/navnt/$choice.exe" "$dir/$choice.exe" ;;
    none) ;;
    *) echo "install_scanner: NAVW32, navwnt or none, not $choice" >&2; return 1 ;;
  esac
}

# remove_standins: takes away every file, folder and registry entry that the
# installs above put into the prefix (even those of an earlier scenario).
remove_standins() {
  [ -f "$E2E_STANDIN_MANIFEST" ] || return 0
  local kind what dirs=()
  while read -r kind what; do
    case "$kind" in
      file) rm -f "$what" ;;
      dir) dirs+=("$what") ;;
      regvalue) wine_quiet reg delete 'HKLM\SOFTWARE\Symantec\InstalledApps' /v NAVNT /f "$what" >/dev/null || true ;;
      regkey) wine_quiet reg delete 'HKLM\SOFTWARE\Symantec' /f "$what" >/dev/null || true ;;
    esac
  done < "$E2E_STANDIN_MANIFEST"
  for what in "${dirs[@]}"; do rm -rf "$what"; done
  rm -f "$E2E_STANDIN_MANIFEST"
}

# standin_journal: the journal lines of this scenario, "<file name> <event>".
standin_journal() { if [ -f "$E2E_STANDIN_JOURNAL" ]; then tr -d '\r' < "$E2E_STANDIN_JOURNAL"; fi; }
# tool_journal FILE: the events of that one stand-in, without its name.
tool_journal() { standin_journal | awk -v name="$1 " 'index($0, name) == 1 { print substr($0, length(name) + 1) }'; }
# journal_is FILE EVENT...: the journal holds exactly these events of that stand-in, in this order.
journal_is() { local name="$1"; shift; equals "$(standin_journal)" "$(printf '%s\n' "${@/#/$name }")"; }
journal_has() { local events; events=$(tool_journal "$1"); grep -qxF -- "$2" <<<"$events"; }  # journal_has FILE EVENT
# wait_journal SECONDS FILE EVENT: waits until that stand-in has journalled EVENT, at most SECONDS.
wait_journal() { wait_for "$1" journal_has "$2" "$3" || { echo "       journal lacks: $2 $3"; return 1; }; }
