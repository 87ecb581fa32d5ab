#!/usr/bin/env bash
# The source folders are floors: a file includes only its own floor and the
# floors below it. Prints every include that points upwards (file:line) and
# fails when there is one.
set -euo pipefail
src="${1:-$(dirname "$0")/../../src}"

declare -A level=([platform]=0 [core]=1 [tasks]=2 [usertasks]=3 [mmcdefrag]=3 [about]=4 [app]=5)
# Folders that stand apart, and the only floors each may reach.
declare -A apart=([dtplug]="platform/ProcAddress.h" [remitem]="platform/WinHandles.h platform/ProcAddress.h"
                  [dthost]="platform/DllSearch.h platform/ProgramFolder.h platform/TextConv.h platform/TextRules.h usertasks/PluginBridge.h usertasks/PluginHostProtocol.h usertasks/PluginRules.h")
# A floor-3 folder may not use its sibling, except mmcdefrag's use of the
# REMITEM record header.
extra_allowed="mmcdefrag:remitem/REMITEM.h"

bad=0 seen=0
while IFS= read -r hit; do
  seen=$((seen + 1))
  file="${hit%%:*}"; rest="${hit#*:}"; line="${rest%%:*}"; text="${rest#*:}"
  target=$(sed -n 's/^[[:space:]]*#include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$text")
  [[ "$target" == */* ]] || continue
  from="${file#"$src"/}"; from="${from%%/*}"; to="${target%%/*}"
  [[ "$from" == "$to" ]] && continue
  ok=1
  if [[ -v "apart[$from]" ]]; then
    [[ " ${apart[$from]} " == *" $target "* ]] || ok=0
  elif [[ " $extra_allowed " == *" $from:$target "* ]]; then
    ok=1
  elif [[ -v "level[$from]" && -v "level[$to]" ]]; then
    if (( level[$to] >= level[$from] )); then ok=0; fi
  elif [[ "$to" == "res" ]]; then
    [[ "$from" == "app" || "$from" == "about" ]] || ok=0
  else
    ok=0
  fi
  if (( ! ok )); then
    echo "upward include: ${file#"$src"/}:$line: $text" >&2
    bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' --include='*.c' '^[[:space:]]*#include[[:space:]]*"' "$src")
# No include at all is a wrong folder or a changed form, not a clean build.
(( seen > 0 )) || { echo "no include found under $src" >&2; exit 1; }
exit $bad
