#!/usr/bin/env bash
# Fails unless every release DLL exports exactly what its list says
# (exports/<DLL name>.txt, one "ordinal name argument-bytes" per line): each
# name undecorated at its ordinal, nothing more, and each function removing
# that many bytes of arguments when it returns (stdcall: "ret N"). Programs
# and plug-ins bind these by name with a fixed argument list; only the
# 32-bit binary shows the decoration and the calling convention.
set -euo pipefail
lists="$1"; dist="$2"
objdump=i686-w64-mingw32-objdump
status=0
shopt -s nullglob
dlls=("$dist"/*.dll)
[ ${#dlls[@]} -gt 0 ] || { echo "no DLLs in $dist"; exit 1; }
for dll in "${dlls[@]}"; do
  name=$(basename "$dll")
  expected="$lists/$name.txt"
  if [ ! -f "$expected" ]; then
    echo "$name: no list of exports ($expected)"
    status=1
    continue
  fi
  dump=$("$objdump" -p "$dll")
  base=$(awk '/^Ordinal Base/{print $3}' <<<"$dump")
  image=$(awk '/^ImageBase/{print $2}' <<<"$dump")
  if [ -z "$base" ] || [ -z "$image" ]; then
    echo "$name: no export table found (objdump format changed?)"
    status=1
    continue
  fi
  # Export address table: "[   0] +base[   1] 1010 Export RVA" -> "1 1010".
  declare -A rva=()
  while read -r ordinal address; do rva[$ordinal]=$address; done < <(
    awk '/^Export Address Table -- Ordinal Base/{on=1; next} on && !NF {on=0}
         on {gsub(/[][]/, " "); print $3, $4}' <<<"$dump")
  # Name table: "[   4] LoadPlugin" -> ordinal 5 with base 1.
  named=$(awk -v base="$base" '/^\[Ordinal\/Name Pointer\] Table/{on=1; next} on && !NF {on=0}
                               on {gsub(/[][]/, " "); print $1 + base, $2}' <<<"$dump")
  actual=""
  while read -r ordinal export; do
    [ -n "$ordinal" ] || continue
    address=$(printf '0x%x' $((0x$image + 0x${rva[$ordinal]:-0})))
    # The function's first return; "ret" alone removes nothing.
    ret=$("$objdump" -d --start-address="$address" "$dll" |
          awk -F'\t' '!found && $3 ~ /^ret/ {print $3; found = 1}')
    case "$ret" in
      "") bytes="no-ret" ;;
      *'$0x'*) bytes=$((0x$(sed 's/.*\$0x\([0-9a-f]*\).*/\1/' <<<"$ret"))) ;;
      *) bytes=0 ;;
    esac
    actual+="$ordinal $export $bytes"$'\n'
  done <<<"$named"
  want=$(grep -v '^#' "$expected" | sed '/^$/d' | sort -n)
  got=$(sed '/^$/d' <<<"$actual" | sort -n)
  if [ "$want" != "$got" ]; then
    echo "$name exports differ from its list (- listed, + found: ordinal name argument-bytes):"
    diff <(echo "$want") <(echo "$got") | grep '^[<>]' | sed 's/^</  -/; s/^>/  +/' || true
    status=1
  fi
  if [ "${#rva[@]}" -ne "$(wc -l <<<"$want")" ]; then
    echo "$name: ${#rva[@]} exports in its address table, $(wc -l <<<"$want") listed (an export without a name?)"
    status=1
  fi
  echo "$name: $(wc -l <<<"$got") exports checked (ordinal, undecorated name, stdcall argument bytes)"
  unset rva
done
exit $status
