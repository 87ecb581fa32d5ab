#!/usr/bin/env bash
# The release zip holds the release folder and, beside it (not in Plugin/),
# the SDK with its built checker, bridge, plug-in host and sample in sdk/bin, but not the
# SDK's build file of this tree: check-zip.sh ZIP
set -euo pipefail
zip="$1"
listing=$(cmake -E tar tf "$zip" | tr -d '\r')
status=0
for entry in Dusktender/Dusktender.exe Dusktender/DTPLUG.dll Dusktender/DTHOST.exe Dusktender/REMITEM.dll Dusktender/dusktender.chm Dusktender/Plugin/ \
             sdk/README.md sdk/include/dtplugin.h sdk/example.def sdk/sample/DtDiary.c sdk/sample/CMakeLists.txt \
             sdk/cmake/mingw-i686.cmake sdk/cmake/mingw-x86_64.cmake sdk/checker/dtplugcheck.cpp \
             sdk/bin/dtplugcheck.exe sdk/bin/DTPLUG.dll sdk/bin/DTHOST.exe sdk/bin/DtDiary.dll; do
  grep -qxF "$entry" <<<"$listing" || { echo "missing from the zip: $entry"; status=1; }
done
if grep -qxF sdk/CMakeLists.txt <<<"$listing"; then
  echo "the zip holds sdk/CMakeLists.txt, which builds only inside Dusktender's tree"; status=1
fi
if grep -q '^Dusktender/Plugin/.' <<<"$listing"; then
  echo "the zip's Plugin folder is not empty:"; grep '^Dusktender/Plugin/.' <<<"$listing"; status=1
fi
echo "$(wc -l <<<"$listing") entries checked"
exit $status
