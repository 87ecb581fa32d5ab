#!/usr/bin/env bash
# The night's guard, outside the program. Killed mid-run (as a task manager
# or an out-of-memory end would), the program leaves its guard, which adds
# its line to the night's record and the LogFile and carries the finish
# action out (here the closing message, with its line). A night that ends
# as planned leaves no guard and no trace. A program whose window stops
# answering (a stand-in that hangs, the guard started on it directly with a
# short limit, as the run starts it with ten minutes) is ended by the guard,
# which then finishes the night.
source "$(dirname "$0")/../lib.sh"

local_appdata_win=$(wine_quiet cmd /c echo %LOCALAPPDATA% | tr -d '\r')
last_run="$(wine_quiet winepath -u "$local_appdata_win" | tr -d '\r')/Dusktender/LastRun.log"
last_run_last() { iconv -f CP932 -t UTF-8 "$last_run" | tr -d '\r' | tail -1 | cut -c21-; }
guard_running() { running "/GUARD:"; }
journal_has_line() { journal_lines | grep -qx "$1"; }

e2e_setup winxp
mapfile -t ini < <(custom_slot 1 "長い作業" "$(journal_command long 60)" 0)
write_custom_ini "${ini[@]}"
set_setting Settings FinishAction 4
set_setting Settings RunShutdown True
rm -f "$last_run"
start_program /AUTORUN
check "the task runs" wait_for 60 journal_has_line "long start"
check "the guard waits beside the program" guard_running
check "the program is killed outright" driver kill DusktenderMain ""
check "the program is gone" wait_exit 30
check "the guard carries the finish action out: its message says why" \
  equals "$(driver answer Dusktender 60000)" "Dusktender が実行の途中で終了しました"
check "its line ends the night's record" equals "$(last_run_last)" "Dusktender が実行の途中で終了しました"
check "and the LogFile" equals "$(log_lines | tail -1)" "Dusktender が実行の途中で終了しました"
check "the guard is gone" gone_within 10 "/GUARD:"
wine_quiet taskkill /f /im ping.exe >/dev/null || true

# A night that ends as planned: the guard leaves without a trace.
mapfile -t ini < <(custom_slot 1 "短い作業" "$(journal_command short 1)" 0)
write_custom_ini "${ini[@]}"
set_setting Settings AutoEnd True
start_program /AUTORUN
check "[planned] the closing message comes" equals "$(driver answer Dusktender 60000)" "全てのタスクが完了しました。"
check "[planned] the program ends by itself" wait_exit 30
check "[planned] no guard is left" gone_within 10 "/GUARD:"
check "[planned] no guard's line in the record" \
  bash -c '! iconv -f CP932 -t UTF-8 "$1" | tr -d "\r" | cut -c21- | grep -qE "^Dusktender が(実行の途中で終了しました|応答しなくなりました)"' _ "$last_run"

# A program that stops answering: the guard ends it and finishes the night.
standins_begin
(cd "$E2E_DIR" && DT_HOLDER=hang DT_HOLDER_TITLE="応答しない夜" exec "$DT_WINE" "$DT_STANDINS/other/holder.exe" \
  </dev/null >/dev/null 2>&1) &
E2E_PIDS+=($!)
check "[hung] its window is shown" driver wait DusktenderTestHolder "応答しない夜" 30000
pid=$(driver pid DusktenderTestHolder "応答しない夜")
hwnd=$(driver find DusktenderTestHolder "応答しない夜")
start_in "$E2E_DIR" Dusktender.exe "/GUARD:$pid,$hwnd,4,0,0,3000"
check "[hung] the guard's message names the hang" \
  equals "$(driver answer Dusktender 60000)" "Dusktender が応答しなくなりました(0分)"
check "[hung] the program it guarded was ended" wait_exit 30 "${E2E_PIDS[-1]}"
check "[hung] its line is in the record" equals "$(last_run_last)" "Dusktender が応答しなくなりました(0分)"
e2e_finish
