#!/usr/bin/env bash
# Checks the compiled help file dusktender.chm:
# - it exists and is not empty;
# - its title is "Dusktender ヘルプ" and its default topic is inside it;
# - every page named in its contents and in its index is inside it, is not
#   empty, is Shift_JIS text and says so in its charset;
# - every local link of those pages leads to a file inside it.
# Uses chmls, which comes with chmcmd (Debian package fp-utils).
#
# usage: check-chm.sh path/to/dusktender.chm
set -euo pipefail

chm="${1:?usage: check-chm.sh path/to/dusktender.chm}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

command -v chmls >/dev/null || { echo "FAIL: chmls not found (package fp-utils)"; exit 1; }
[ -f "$chm" ] || { echo "FAIL: $chm does not exist"; exit 1; }
[ -s "$chm" ] || { echo "FAIL: $chm is empty"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Names of the files inside, one a line, without the leading "/".
chmls -p -n list "$chm" 2>/dev/null | sed -n 's|^/||p' >"$work/names"
grep -q . "$work/names" || { echo "FAIL: no files listed in $chm"; exit 1; }
has() { grep -qixF -- "$1" "$work/names"; }

# Title and default topic, from the #SYSTEM file.
chmls -p printsystem "$chm" 2>/dev/null | tr -d '\000' | iconv -c -f CP932 -t UTF-8 >"$work/system" || true
field() { sed -n "s/^$1[^:]*:\(.*\)$/\1/p" "$work/system" | sed 's/[[:space:]]*$//' | head -n 1; }
title=$(field '(3)  Title')
[ "$title" = "Dusktender ヘルプ" ] || fail "title is '$title'"
default=$(field '(2)  Default topic')
if [ -z "$default" ]; then fail "no default topic"
elif ! has "$default"; then fail "default topic $default is not in the file"; fi

# Pages named by the contents and the index ("Local" values, anchors cut off).
chmls -p extracttoc "$chm" "$work/toc" >/dev/null 2>&1 || fail "the contents cannot be extracted"
chmls -p extractindex "$chm" "$work/index" >/dev/null 2>&1 || fail "the index cannot be extracted"
locals() {
  [ -f "$1" ] || return 0
  grep -io 'name="Local"[[:space:]]*value="[^"]*"' "$1" | sed 's/.*value="\([^"]*\)"/\1/; s/#.*//; s|^/||'
}
toc_pages=$(locals "$work/toc" | sort -u)
index_pages=$(locals "$work/index" | sort -u)
[ -n "$toc_pages" ] || fail "the contents name no page"
[ -n "$index_pages" ] || fail "the index names no page"

checked=0
while IFS= read -r page; do
  [ -n "$page" ] || continue
  if ! has "$page"; then fail "$page is named by the contents or the index but is not in the file"; continue; fi
  out="$work/page"
  rm -f "$out"
  chmls -p extract "$chm" "/$page" "$out" >/dev/null 2>&1 || true
  if [ ! -s "$out" ]; then fail "$page is empty or cannot be extracted"; continue; fi
  iconv -f CP932 -t UTF-8 "$out" >/dev/null 2>&1 || fail "$page is not Shift_JIS text"
  grep -qi 'charset=Shift_JIS' "$out" || fail "$page does not declare charset=Shift_JIS"
  # Local links: href and src values that are not absolute addresses or anchors.
  while IFS= read -r link; do
    target=${link%%#*}
    [ -n "$target" ] || continue
    case "$target" in *:*) continue ;; esac
    has "${target#/}" || fail "$page links to $target, which is not in the file"
  done < <(grep -io '\(href\|src\)="[^"]*"' "$out" | sed 's/^[^"]*"\([^"]*\)"$/\1/')
  checked=$((checked + 1))
done <<<"$(printf '%s\n%s\n' "$toc_pages" "$index_pages" | sort -u)"

if [ "$failures" -ne 0 ]; then
  echo "$chm: $failures problem(s)"
  exit 1
fi
echo "$chm: $checked pages checked, title '$title', default topic $default"
