#!/usr/bin/env bash
# Windows 98: the ScanDisk and 9x defragmenter tasks exist when their tools
# are in the Windows folder and run them with the Sage number; ScanDisk's
# command mode passes its own options and the fixed and RAM drives selected.
source "$(dirname "$0")/../lib.sh"

e2e_setup win98
install_standins SCANDSKW.EXE defrag.exe
set_setting Scandisk RunEnabled True
set_setting Scandisk ListIndex 0
set_setting Defrag RunEnabled True
set_setting Defrag ListIndex 1
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False

start_program /AUTORUN /SAGE:3
check "the run ends the program by itself" wait_exit 120
check "ScanDisk in Sage mode, then the defragmenter, each to its end" \
  equals "$(standin_journal | tr '\n' ',')" \
  'SCANDSKW.EXE cmdline=C:\windows\SCANDSKW.EXE /SAGERUN:3,SCANDSKW.EXE end,defrag.exe cmdline=C:\windows\defrag.exe /SAGERUN:3 ,defrag.exe end,'
for line in "スキャンディスク:あり" "デフラグ:あり" "チェックディスク:なし" "デフラグ(XP):なし" \
            'スキャンディスク実行' 'デフラグ実行' 'SAGENo.:3' 'Dusktenderを終了します' \
            '起動:C:\windows\SCANDSKW.EXE /SAGERUN:3'; do
  check "log: $line" log_has "$line"
done

# Command mode: repair, then the selected drives (the CD-ROM E: never counts),
# or every hard disk.
for all in False True; do
  rm -f "$E2E_STANDIN_JOURNAL"
  set_setting Scandisk Mode 1
  set_setting Scandisk AutoRepair True
  set_setting Scandisk AllHDD "$all"
  set_setting Scandisk SelectDrive 00111000000000000100000000  # C: D: E: R:
  set_setting Defrag RunEnabled False
  start_program /AUTORUN
  check "command mode run ends (AllHDD $all)" wait_exit 120
  expected='C:D:R:'; [ "$all" = True ] && expected='/A'
  check "ScanDisk's options in command mode (AllHDD $all)" \
    equals "$(standin_journal | head -1)" "SCANDSKW.EXE cmdline=C:\\windows\\SCANDSKW.EXE /N /P $expected"
done
check "the CD-ROM is saved back unselected" equals "$(get_setting Scandisk SelectDrive)" 00110000000000000100000000
e2e_finish
