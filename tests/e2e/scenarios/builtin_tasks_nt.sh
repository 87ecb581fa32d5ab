#!/usr/bin/env bash
# The NT family: CHKDSK on 2000, XP and 10, its question answered with the
# chosen key for every selected fixed or RAM drive in letter order; the XP
# defragmenter only on XP, even with its file present on 2000; the antivirus
# scanner from its registered folder, whose path holds a blank.
source "$(dirname "$0")/../lib.sh"

e2e_setup win2k
install_standins CHKDSK.EXE DEFRAG.EXE
install_scanner NAVW32
set_setting Chkdsk RunEnabled True
set_setting Chkdsk ListIndex 0
set_setting Chkdsk SelectDrive 00111000000000000100000000  # C: D: E: R:; E: is a CD-ROM
set_setting Chkdsk AutoRepair True
set_setting Chkdsk ReCheck True
set_setting NortonAntiVirus RunEnabled True
set_setting NortonAntiVirus ListIndex 1
set_setting NortonAntiVirus Path 0
set_setting NortonAntiVirus CommandLine /S
set_setting "Defrag(XP)" RunEnabled True
set_setting "Defrag(XP)" ListIndex 2
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
steps() { standin_journal | grep -E ' (cmdline=|answer |end$)' | tr '\n' ','; }

start_program /AUTORUN
check "2000: the run ends the program by itself" wait_exit 120
check "2000: CHKDSK per drive in letter order, each answered Y; then the scanner, quoted for its blank" \
  equals "$(steps)" \
  'CHKDSK.EXE cmdline=C:\windows\system32\CHKDSK.EXE C: /F,CHKDSK.EXE answer Y,CHKDSK.EXE end,CHKDSK.EXE cmdline=C:\windows\system32\CHKDSK.EXE D: /F,CHKDSK.EXE answer Y,CHKDSK.EXE end,CHKDSK.EXE cmdline=C:\windows\system32\CHKDSK.EXE R: /F,CHKDSK.EXE answer Y,CHKDSK.EXE end,NAVW32.exe cmdline="C:\Program Files\Norton AntiVirus\NAVW32.exe" /A /NORESULTS /S,NAVW32.exe end,'
for line in "チェックディスク:あり" "Norton AntiVirus:あり" "デフラグ(XP):なし" \
            '起動:"C:\Program Files\Norton AntiVirus\NAVW32.exe" /A /NORESULTS /S'; do
  check "2000 log: $line" log_has "$line"
done
check "2000: the CD-ROM is saved back unselected" equals "$(get_setting Chkdsk SelectDrive)" 00110000000000000100000000

# XP: the XP defragmenter joins, drive by drive; CHKDSK answers N.
rm -f "$E2E_STANDIN_JOURNAL"
wine_quiet reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null
set_setting Chkdsk SelectDrive 001
set_setting Chkdsk AutoRepair False
set_setting Chkdsk ReCheck False
set_setting NortonAntiVirus RunEnabled False
set_setting "Defrag(XP)" SelectDrive 00110000000000000100000000
start_program /AUTORUN
check "XP: the run ends the program by itself" wait_exit 120
check "XP: CHKDSK answered N, then the XP defragmenter for C:, D: and R:" \
  equals "$(steps)" \
  'CHKDSK.EXE cmdline=C:\windows\system32\CHKDSK.EXE C: ,CHKDSK.EXE answer N,CHKDSK.EXE end,DEFRAG.EXE cmdline=C:\windows\system32\DEFRAG.EXE C: -f,DEFRAG.EXE end,DEFRAG.EXE cmdline=C:\windows\system32\DEFRAG.EXE D: -f,DEFRAG.EXE end,DEFRAG.EXE cmdline=C:\windows\system32\DEFRAG.EXE R: -f,DEFRAG.EXE end,'
check "XP log: the XP defragmenter exists" log_has "デフラグ(XP):あり"

# 10: only CHKDSK of these; a tool that ends with an error is logged and the run goes on.
rm -f "$E2E_STANDIN_JOURNAL" "$E2E_LOG"
wine_quiet reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null
export DT_STANDIN_EXIT=3
start_program /AUTORUN
check "10: the run ends the program by itself" wait_exit 120
unset DT_STANDIN_EXIT
for line in "チェックディスク:あり" "デフラグ(XP):なし" 'エラーで終了しました(終了コード3):C:\windows\system32\CHKDSK.EXE C: ' \
            "全タスク完了"; do
  check "10 log: $line" log_has "$line"
done
e2e_finish
