#!/usr/bin/env bash
# Fails when a release binary imports a function that is not on its own list
# of functions known to exist on Windows 2000 (lists/<binary name>.txt), has
# no list, or asks for a newer subsystem. Wine provides newer functions
# whatever version it emulates, so only this check shows that the binaries
# still start on Windows 2000 and XP, and that the DLLs import from no more
# libraries than they may. A binary's lists/<name>.late.txt names functions
# Windows 2000 lacks that it binds at run time: each must be named in the
# binary (looked up by that name) and never imported.
set -euo pipefail
lists="$1"; dist="$2"
objdump=i686-w64-mingw32-objdump
status=0
shopt -s nullglob
binaries=("$dist"/*.exe "$dist"/*.dll)
[ ${#binaries[@]} -gt 0 ] || { echo "no binaries in $dist"; exit 1; }
for bin in "${binaries[@]}"; do
  name=$(basename "$bin")
  allowed="$lists/$name.txt"
  if [ ! -f "$allowed" ]; then
    echo "$name: no list of allowed imports ($allowed)"
    status=1
    continue
  fi
  dump=$("$objdump" -p "$bin")
  major=$(awk '/^MajorSubsystemVersion/{print $2}' <<<"$dump")
  minor=$(awk '/^MinorSubsystemVersion/{print $2}' <<<"$dump")
  if ! [[ "$major" =~ ^[0-9]+$ && "$minor" =~ ^[0-9]+$ ]]; then
    echo "$name: no subsystem version found (objdump format changed?)"
    status=1
  elif [ "$major" -gt 5 ] || { [ "$major" -eq 5 ] && [ "$minor" -gt 0 ]; }; then
    echo "$name: subsystem version $major.$minor is newer than Windows 2000 (5.0)"
    status=1
  fi
  imports=$(awk '/DLL Name:/{dll=toupper($3)} /^\t[0-9a-f]+\t +[0-9]+  [A-Za-z_]/{print dll" "$3}' <<<"$dump" | sort -u)
  [ -n "$imports" ] || { echo "$name: no imports found (objdump format changed?)"; status=1; }
  unknown=$(comm -23 <(echo "$imports") <(grep -v '^#' "$allowed" | sed '/^$/d' | sort -u))
  if [ -n "$unknown" ]; then
    echo "$name imports functions not on its list:"
    sed 's/^/  /' <<<"$unknown"
    status=1
  fi
  late="$lists/$name.late.txt"
  if [ -f "$late" ]; then
    while read -r dll function; do
      if grep -qx "$dll $function" <<<"$imports"; then
        echo "$name imports $dll $function, which Windows 2000 lacks: bind it at run time"
        status=1
      elif ! grep -qaF "$function" "$bin"; then
        echo "$name: $function is not bound at run time (its name is not in the binary)"
        status=1
      fi
    done < <(grep -v '^#' "$late" | sed '/^$/d')
  fi
  echo "$name: $(wc -l <<<"$imports") imports checked"
done
exit $status
