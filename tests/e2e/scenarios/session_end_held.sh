#!/usr/bin/env bash
# Other programs hold the session's end that the finish action asked for: a
# window that answers "no" (a document not saved) and a window whose thread
# no longer answers. Wine asks one of them, gets the refusal or shows its
# own 待機中 box, and sends nothing more to Dusktender; the program, still
# there and answering, says after its two minutes' watch that the log-off
# was cancelled and which windows were open. (The retries five minutes
# later are the windows tier's, with the watch's timing made short.)
# Wine asks the processes one after another in the order of their ids and
# ends each that agrees before it asks the next, where Windows asks every
# window first: the other programs start first on a fresh server, so that
# their ids are the lower and Dusktender is never asked (on a server that
# reuses ids, one run in ten asked Dusktender first and ended it).
source "$(dirname "$0")/../lib.sh"

start_holder() {  # start_holder MODE TITLE
  standins_begin
  (cd "$E2E_DIR" && DT_HOLDER="$1" DT_HOLDER_TITLE="$2" exec "$DT_WINE" "$DT_STANDINS/other/holder.exe" \
    </dev/null >/dev/null 2>&1) &
  E2E_PIDS+=($!)
}

fresh_wine_server
e2e_setup winxp
set_setting Settings FinishAction 2
set_setting Settings Force False
set_setting Settings AutoEnd True
start_holder refuse "保存されていない文書"
start_holder hang "応答しないプログラム"
holders_shown() { [ "$(tool_journal holder.exe | grep -cx shown)" = 2 ]; }
check "both other programs show their windows" wait_for 30 holders_shown
start_program /AUTORUN
check "log: the log-off asked for" wait_log 60 "終了タスク実行"
check "log: after the two minutes' watch, the log-off cancelled" wait_log 200 "終了動作が取り消されました:ログオフ"
open_windows=$(log_lines | grep "^開いているウィンドウ:" || true)
check "log: the refusing window among those open" bash -c '[[ "$1" == *保存されていない文書* ]]' _ "$open_windows"
check "log: the hung window among those open" bash -c '[[ "$1" == *応答しないプログラム* ]]' _ "$open_windows"
check "log: each window named once" equals "$(grep -o "保存されていない文書" <<<"$open_windows" | wc -l)" 1
check "the program stays, its window answering" driver sync DusktenderMain "" 10000
check "log: no auto-end while the log-off is still to come" log_lacks "Dusktenderを終了します"
echo "   other program's journal: $(standin_journal | tr '\n' ';')"
# Dusktender first: once the holders are gone Wine's log-off goes on.
wine_quiet taskkill /f /im Dusktender.exe >/dev/null || true
wine_quiet taskkill /f /im holder.exe >/dev/null || true
check "the programs end" wait_exit 30
for pid in "${E2E_PIDS[@]}"; do wait_exit 30 "$pid" || true; done
e2e_finish
