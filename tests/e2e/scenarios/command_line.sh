#!/usr/bin/env bash
# The command line: unknown options are logged and shown in a warning box,
# one after the other, and start-up goes on; a second instance is refused.
# Under /AUTORUN nobody is there to close a box: the warning is a log line
# and the night runs.
source "$(dirname "$0")/../lib.sh"

e2e_setup win2k
start_program 'foo' '/sage:3' '/AUTO' 'RUN//'
check "first unknown option shown" equals "$(driver answer Dusktender 60000)" '不明なコマンドです。"/FOO"'
check "second unknown option shown" equals "$(driver answer Dusktender 30000)" '不明なコマンドです。"/AUTO RUN"'
check "main window appears after the boxes" driver wait DusktenderMain Dusktender 30000
check "log: unknown option" log_has '不明なコマンド"/FOO"を確認'
check "log: SAGE seen" log_has 'コマンド"/SAGE"を確認'
check "log: the second unknown option" log_has '不明なコマンド"/AUTO RUN"を確認'
check "log: SAGE number" log_has "SAGENo.:3"

# A second start by the same user is refused; the first one goes on. (With
# /AUTORUN it hands the night over instead: night_record.)
start_program
check "second instance refused with a stop box" equals "$(driver answer Dusktender 60000)" "二重起動できません。"
check "second instance ends" wait_exit 30
check "the refused start logged nothing" equals "$(log_lines | grep -c 'SAGENo.:' || true)" "1"
check "first instance still there" driver wait DusktenderMain Dusktender 5000
driver close DusktenderMain Dusktender >/dev/null || true
check "first instance ends" wait_exit 30 "${E2E_PIDS[0]}"

# A scheduled start with a mistyped option: no box, the night runs and ends.
mapfile -t ini < <(custom_slot 1 "夜" "$(journal_command night 1)" 0)
write_custom_ini "${ini[@]}"
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
rm -f "$E2E_LOG"
start_program /AUTORUN /SAGE:10
check "[autorun] the night runs and ends the program, no box held it" wait_exit 120
check "[autorun] the task ran" equals "$(journal_lines | tr '\n' ',')" "night start,night end,"
check "[autorun] the warning is a log line that says what was done instead" \
  log_in_order '不明なコマンド"/SAGE:10"を確認' '不明なコマンドです。"/SAGE:10"(自動実行のため確認を求めず、そのまま続けます)' "実行"
e2e_finish
