# Sourced by every end-to-end scenario. Installs the release folder into a
# program folder of the tests' Wine prefix, starts the program with its
# command line, drives it from outside and reads back what it stored.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../wine/wine-env.sh"
: "${DT_DIST:?}" "${DT_DRIVER:?}" "${DT_E2E_WORK:?}"

E2E_NAME="$(basename "${0%.sh}")"
E2E_WIN_DIR="C:\\dt-e2e\\$E2E_NAME"
E2E_DIR="$WINEPREFIX/drive_c/dt-e2e/$E2E_NAME"
E2E_LOG_WIN="$E2E_WIN_DIR\\run.log"
E2E_LOG="$E2E_DIR/run.log"
E2E_PIDS=()
E2E_FAILED=0

wine_quiet() { "$DT_WINE" "$@" </dev/null 2>/dev/null; }
driver() { wine_quiet "$DT_DRIVER" "$@" | tr -d '\r'; }

# e2e_setup [WINVER] [DIST]: fresh program folder and settings; the LogFile
# setting points into the program folder.
e2e_setup() {
  local version="${1:-win10}" dist="${2:-$DT_DIST}"
  # A program left over from an earlier, interrupted run would refuse to start twice.
  wine_quiet taskkill /f /im Dusktender.exe >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
  mkdir -p "$E2E_DIR"
  cp -r "$dist"/. "$E2E_DIR/"
  wine_quiet reg delete 'HKCU\Software\Dusktender' /f >/dev/null || true
  wine_quiet reg add 'HKCU\Software\Wine' /v Version /d "$version" /f >/dev/null
  set_setting Settings LogFile "$E2E_LOG_WIN"
}

set_setting() { wine_quiet reg add "HKCU\\Software\\Dusktender\\$1" /v "$2" /d "$3" /f >/dev/null; }

# get_setting SECTION KEY: the stored text, or <absent>.
get_setting() {
  local out
  out=$(wine_quiet reg query "HKCU\\Software\\Dusktender\\$1" /v "$2" | iconv -f CP932 -t UTF-8 | tr -d '\r') || true
  local line
  line=$(grep -E "^\s+$2\s+REG_SZ" <<<"$out" || true)
  if [ -z "$line" ]; then echo "<absent>"; else sed -E "s/^\s+$2\s+REG_SZ\s*//" <<<"$line"; fi
}

# start_program ARGS...: starts Dusktender.exe of the program folder in the background.
start_program() {
  (cd "$E2E_DIR" && exec "$DT_WINE" "$E2E_DIR/Dusktender.exe" "$@" </dev/null >/dev/null 2>&1) &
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

log_lines() { [ -f "$E2E_LOG" ] && iconv -f CP932 -t UTF-8 "$E2E_LOG" | tr -d '\r' | sed -E 's/^[0-9]{4}\/[0-9]{2}\/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} //'; }

check() {  # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; E2E_FAILED=1; fi
}
equals() { [ "$1" == "$2" ] || { echo "       expected: $2"; echo "       actual:   $1"; return 1; }; }
log_has() { log_lines | grep -qxF -- "$1" || { echo "       log lacks: $1"; return 1; }; }
log_lacks() { ! log_lines | grep -qxF -- "$1"; }

e2e_finish() {
  for pid in "${E2E_PIDS[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      echo "FAIL - a program started by the scenario is still running"; E2E_FAILED=1
      kill "$pid" 2>/dev/null || true
    fi
  done
  if [ $E2E_FAILED -ne 0 ]; then
    echo "--- log of the run ---"; log_lines || true
    exit 1
  fi
}

# write_custom_ini LINES...: CustomTask.ini of the program folder, in CP932 with CR LF.
write_custom_ini() {
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 > "$E2E_DIR/CustomTask.ini"
}
custom_ini_text() { iconv -f CP932 -t UTF-8 "$E2E_DIR/CustomTask.ini" | tr -d '\r'; }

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
