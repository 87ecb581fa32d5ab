#!/usr/bin/env bash
# The program's resources that only Windows' newer versions read, checked in
# the release binary: the manifest declares per-monitor DPI awareness (both
# the Windows 8.1 form and the Windows 10 one) and the systems from Vista to
# 11 (else they report 6.2), the icon holds every size Windows asks for
# from 100 % to 200 % and for large icons, and the event log's messages are
# there in both languages: check-resources.sh EXE
set -euo pipefail
exe="$1"
rc=$(i686-w64-mingw32-windres -i "$exe" -O rc 2>/dev/null || x86_64-w64-mingw32-windres -i "$exe" -O rc)
status=0

# The manifest as text: its lines are C strings in the decompiled resources.
manifest=$(awk '/RT_MANIFEST/{on=1; next} on && /^END/{on=0} on && /^ *"/{print}' <<<"$rc" |
           sed -e 's/^ *"//' -e 's/\\n" *$//' -e 's/"$//' -e 's/""/"/g')
[ -n "$manifest" ] || { echo "no manifest in $exe"; exit 1; }
want() {  # want WHAT EXTENDED-REGEX
  grep -Eq "$2" <<<"$manifest" || { echo "manifest: $1 missing"; status=1; }
}
want 'dpiAware true/pm' '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings"> *true/pm *</dpiAware>'
want 'dpiAwareness PerMonitorV2, PerMonitor' '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings"> *PerMonitorV2, *PerMonitor *</dpiAwareness>'
want 'the compatibility section' '<compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">'
for os in "e2011457-1546-43c5-a5fe-008deee3d3f0 Vista" "35138b9a-5d96-4fbd-8e2d-a2440225f93a 7" \
          "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 8" "1f676c76-80e1-4239-95bb-83d0f6d0da78 8.1" \
          "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a 10"; do
  want "supportedOS ${os#* } (${os%% *})" "<supportedOS Id=\"\\{${os%% *}\\}\"/>"
done
want 'the common controls 6' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'

# The icon group: each element's width as an octal escape ("\000" is 256).
sizes=$(awk '/RT_GROUP_ICON/{on=1; next} on && /^END/{on=0} on && /Element no/{print}' <<<"$rc" |
        sed -E 's/^ *"\\([0-7]{3}).*/\1/' | while read -r octal; do
          width=$((8#$octal)); [ "$width" -eq 0 ] && width=256; echo "$width"; done | sort -n | tr '\n' ' ')
expected="16 20 24 32 48 256 "
if [ "$sizes" != "$expected" ]; then
  echo "icon sizes: ${sizes:-none}, expected $expected"; status=1
fi
# The event log's message table: one block of ids 1000-1002 (0x3e8-0x3ea) in
# Japanese (LANGUAGE 17) and in English (LANGUAGE 9), so that Event Viewer
# shows the texts whatever the system's language.
tables=$(awk '/^LANGUAGE /{lang=$2; sub(",", "", lang)} /RT_MESSAGETABLE/{table=1; next}
              table && /^BEGIN/{next} table{gsub(/[ L]/, ""); print lang ":" $0; table=0}' <<<"$rc" |
         sed -E 's/^([0-9]+):0x1,0x3e8,0x3ea,.*/\1/' | sort -n | tr '\n' ' ')
if [ "$tables" != "9 17 " ]; then
  echo "event message tables (languages): ${tables:-none}, expected 9 17 with ids 0x3e8-0x3ea"; status=1
fi
echo "manifest, icon ($sizes) and event message tables ($tables) checked"
exit $status
