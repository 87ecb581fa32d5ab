#!/usr/bin/env bash
# The release zip holds the release folder and, beside it (not in Plugin/),
# the SDK: check-zip.sh ZIP
set -euo pipefail
zip="$1"
listing=$(cmake -E tar tf "$zip" | tr -d '\r')
status=0
for entry in Dusktender/Dusktender.exe Dusktender/DTPLUG.dll Dusktender/REMITEM.dll Dusktender/dusktender.chm Dusktender/Plugin/ \
             sdk/README.md sdk/include/dtplugin.h sdk/example.def sdk/sample/DtDiary.c; do
  grep -qxF "$entry" <<<"$listing" || { echo "missing from the zip: $entry"; status=1; }
done
if grep -q '^Dusktender/Plugin/.' <<<"$listing"; then
  echo "the zip's Plugin folder is not empty:"; grep '^Dusktender/Plugin/.' <<<"$listing"; status=1
fi
echo "$(wc -l <<<"$listing") entries checked"
exit $status
