#!/usr/bin/env bash
# The 32-bit release on 64-bit Windows (the test prefix is 64-bit; every
# 32-bit process runs emulated here): a tool that exists only as a 64-bit
# program in System32, as dism, defrag and sfc do, runs as a custom task by
# its System32 path and by its bare name. Then a 32-bit copy of the same name
# in SysWOW64, where WOW64 would send a 32-bit program: still the 64-bit one runs.
source "$(dirname "$0")/../lib.sh"
: "${DT_RELEASE_DIST:?}" "${DT_RELEASE_STANDINS:?}" "${DT_STANDINS:?}"
[ -f "$DT_RELEASE_DIST/Dusktender.exe" ] || { echo "FAIL - no release build at $DT_RELEASE_DIST"; exit 1; }

e2e_setup win10 "$DT_RELEASE_DIST"
standins_begin
standin_copy "$DT_STANDINS/system/dtwidth.exe" "$WINEPREFIX/drive_c/windows/system32/dtwidth.exe"
mapfile -t by_path < <(custom_slot 1 "パスで" 'C:\Windows\System32\dtwidth.exe by-path' 0)
mapfile -t by_name < <(custom_slot 2 "名前で" 'dtwidth.exe by-name' 1)
write_custom_ini "${by_path[@]}" "${by_name[@]}"
set_setting Settings AutoEnd True
set_setting Settings RunShutdown False
ran() { tool_journal dtwidth.exe | tr '\n' ','; }

start_program /AUTORUN
check "the night ends the program by itself" wait_exit 300
check "the 64-bit tool ran by its System32 path and by its bare name" \
  equals "$(ran)" 'width=64 cmdline=C:\Windows\System32\dtwidth.exe by-path,width=64 cmdline=dtwidth.exe by-name,'
check "both ended normally" equals "$(log_lines | grep -c '^結果:.*:正常終了(')" 2

standin_copy "$DT_RELEASE_STANDINS/system/dtwidth.exe" "$WINEPREFIX/drive_c/windows/syswow64/dtwidth.exe"
rm -f "$E2E_STANDIN_JOURNAL"
start_program /AUTORUN
check "with a 32-bit copy in SysWOW64, the night ends again" wait_exit 300
check "the copy in SysWOW64 is not the one run" \
  equals "$(ran)" 'width=64 cmdline=C:\Windows\System32\dtwidth.exe by-path,width=64 cmdline=dtwidth.exe by-name,'
e2e_finish
