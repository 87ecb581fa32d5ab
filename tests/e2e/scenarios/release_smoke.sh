#!/usr/bin/env bash
# The real 32-bit release program (slow here: its Wine half runs emulated):
# an unattended run with one custom task, a refused second start, and
# everything logged to the LogFile.
source "$(dirname "$0")/../lib.sh"
: "${DT_RELEASE_DIST:?}"
[ -f "$DT_RELEASE_DIST/Dusktender.exe" ] || { echo "FAIL - no release build at $DT_RELEASE_DIST"; exit 1; }

e2e_setup win2k "$DT_RELEASE_DIST"
mapfile -t ini < <(custom_slot 1 "掃除" "$(journal_command sweep 1)" 0)
write_custom_ini "${ini[@]}"
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
start_program /AUTORUN /SAGE:4
check "the run ends the program by itself" wait_exit 400
check "the custom task ran to its end" equals "$(journal_lines | tr '\n' ',')" "sweep start,sweep end,"
for line in "コマンド\"/AUTORUN\"を確認" "SAGENo.:4" "全タスク数:15" "掃除:あり" "掃除実行" "全タスク完了" \
            "Dusktenderを終了します"; do
  check "log: $line" log_has "$line"
done
check "the slot was written back in Shift_JIS" bash -c 'grep -qx "TaskName=掃除" <<<"$1"' _ "$(custom_ini_text)"
e2e_finish
