#!/usr/bin/env bash
# Checks the compiled help file dusktender.chm:
# - it exists and is not empty;
# - its title is "Dusktender ヘルプ" and its default topic is inside it;
# - every page the help must have is inside it and named by its contents, and
#   every page inside it is named by its contents;
# - every page named in its contents and in its index is inside it, is not
#   empty, is Shift_JIS text and says so in its charset;
# - every local link of those pages, and of the contents and the index, leads
#   to a file inside it, and to an anchor of that page where it names one;
# - its index has the keywords a reader looks for;
# - it has a full-text search index, its window shows the search tab, and
#   every Latin word of every page is found by a search, with that page among
#   the results (a word of two letters or more; a Japanese character right
#   before a word must not merge into it).
# Uses chmls, which comes with chmcmd (Debian package fp-utils), and the
# search of python3-chm (Debian package python3-chm).
#
# usage: check-chm.sh path/to/dusktender.chm
set -euo pipefail

chm="${1:?usage: check-chm.sh path/to/dusktender.chm}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The pages of the help, and the index keywords that must lead somewhere.
required_pages=(index.htm requirements.htm install.htm rights.htm mainwindow.htm run.htm unattended.htm
                finish.htm options.htm cmdline.htm builtin.htm custom.htm plugin.htm log.htm loglines.htm
                settings.htm glossary.htm schedule.htm admin.htm)
required_keywords=(アンインストール インストール 権限 管理者として実行 終了タスク 終了動作 Sageモード 動作環境
                   時間制限 TaskTimeLimit スリープ 前回の実行ログ LastRun.log 結果行 無人実行 待ち時間の上限
                   ログの各行 LogFile CustomTask.ini 用語 スケジュール タスク\ スケジューラ)

command -v chmls >/dev/null || { echo "FAIL: chmls not found (package fp-utils)"; exit 1; }
[ -f "$chm" ] || { echo "FAIL: $chm does not exist"; exit 1; }
[ -s "$chm" ] || { echo "FAIL: $chm is empty"; exit 1; }
# Debian's python3-chm is built for Debian's own interpreter, which another
# python3 earlier on PATH may not be.
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import chm.chm' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || { echo "FAIL: no python3 with the chm module (package python3-chm)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Names of the files inside, one a line, without the leading "/".
chmls -p -n list "$chm" 2>/dev/null | sed -n 's|^/||p' >"$work/names"
grep -q . "$work/names" || { echo "FAIL: no files listed in $chm"; exit 1; }
declare -A inside=()
while IFS= read -r name; do
  if [ -n "$name" ]; then inside["${name,,}"]=1; fi
done <"$work/names"
has() { [ -n "$1" ] && [ -n "${inside["${1,,}"]:-}" ]; }

# Title, default topic and the full-text search flag, from the #SYSTEM file.
chmls -p printsystem "$chm" 2>/dev/null | tr -d '\000' | iconv -c -f CP932 -t UTF-8 >"$work/system" || true
field() { sed -n "s/^$1[^:]*:\(.*\)$/\1/p" "$work/system" | sed 's/[[:space:]]*$//' | head -n 1; }
title=$(field '(3)  Title')
[ "$title" = "Dusktender ヘルプ" ] || fail "title is '$title'"
default=$(field '(2)  Default topic')
if [ -z "$default" ]; then fail "no default topic"
elif ! has "$default"; then fail "default topic $default is not in the file"; fi
search_flag=$(sed -n 's/^ *one if fullt*ext search is on *: *\([0-9]*\).*/\1/p' "$work/system" | head -n 1)
[ "$search_flag" = 1 ] || fail "full-text search is not on in #SYSTEM ('$search_flag')"

# The window's navigation pane style: 0x400 shows the search tab.
chmls -p printwindows "$chm" 2>/dev/null | tr -d '\000' >"$work/windows" || true
pane=$(sed -n 's/^10 A bit field of navigation pane styles *: *\([0-9A-Fa-f]*\).*/\1/p' "$work/windows" | head -n 1)
if [ -z "$pane" ]; then fail "no window definition"
elif (( (16#$pane & 16#400) == 0 )); then fail "the window has no search tab (navigation pane style $pane)"; fi

# Pages named by the contents and the index ("Local" values, anchors cut off).
chmls -p extracttoc "$chm" "$work/toc" >/dev/null 2>&1 || fail "the contents cannot be extracted"
chmls -p extractindex "$chm" "$work/index" >/dev/null 2>&1 || fail "the index cannot be extracted"
links() {  # every "Local" value, anchors kept
  [ -f "$1" ] || return 0
  grep -io 'name="Local"[[:space:]]*value="[^"]*"' "$1" | sed 's/.*value="\([^"]*\)"/\1/; s|^/||'
}
locals() { links "$1" | sed 's/#.*//'; }
toc_pages=$(locals "$work/toc" | sort -u)
index_pages=$(locals "$work/index" | sort -u)
[ -n "$toc_pages" ] || fail "the contents name no page"
[ -n "$index_pages" ] || fail "the index names no page"

for page in "${required_pages[@]}"; do
  has "$page" || fail "$page is not in the file"
done
while IFS= read -r page; do
  [ -n "$page" ] || continue
  grep -qixF "$page" <<<"$toc_pages" || fail "$page is in the file but not named by the contents"
done < <(grep -i '\.htm$' "$work/names" || true)

# Index keywords ("Name" values of the index, in Shift_JIS).
if [ -f "$work/index" ]; then
  iconv -c -f CP932 -t UTF-8 "$work/index" | grep -io 'name="Name"[[:space:]]*value="[^"]*"' |
    sed 's/.*value="\([^"]*\)"/\1/' >"$work/keywords"
  for keyword in "${required_keywords[@]}"; do
    grep -qxF -- "$keyword" "$work/keywords" || fail "the index has no keyword $keyword"
  done
fi

# A link "page#anchor": the page is inside and, once extracted, has the anchor.
anchor_ok() {  # anchor_ok PAGE ANCHOR
  local out="$work/anchors/$1"
  mkdir -p "$work/anchors"
  [ -f "$out" ] || chmls -p extract "$chm" "/$1" "$out" >/dev/null 2>&1 || true
  grep -qiE "(name|id)=\"$2\"" "$out" 2>/dev/null
}
check_link() {  # check_link FROM TARGET
  [ -n "$2" ] || return 0
  local target=${2%%#*} anchor=""
  [[ "$2" == *#* ]] && anchor=${2#*#}
  [ -n "$target" ] || target=$1
  case "$target" in *:*) return 0 ;; esac
  target=${target#/}
  if ! has "$target"; then fail "$1 links to $target, which is not in the file"; return; fi
  if [ -n "$anchor" ] && ! anchor_ok "$target" "$anchor"; then fail "$1 links to $target#$anchor, which has no such anchor"; fi
}
while IFS= read -r link; do check_link contents "$link"; done < <(links "$work/toc")
while IFS= read -r link; do check_link index "$link"; done < <(links "$work/index")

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
  # Local links: href and src values that are not absolute addresses.
  while IFS= read -r link; do
    check_link "$page" "$link"
  done < <(grep -io '\(href\|src\)="[^"]*"' "$out" | sed 's/^[^"]*"\([^"]*\)"$/\1/')
  checked=$((checked + 1))
done <<<"$(printf '%s\n%s\n' "$toc_pages" "$index_pages" | sort -u)"

# The full-text search index, read the way a viewer reads it. A search takes
# a word or the start of one: a word that a Japanese character has merged
# into is indexed under another start and is not found.
words_checked=0
if has '$FIftiMain'; then
  search_report=$("$python" - "$chm" $(grep -i '\.htm$' "$work/names") <<'EOF' 2>&1
import html, re, sys
import chm.chm

help_file = chm.chm.CHMFile()
if not help_file.LoadCHM(sys.argv[1]):
    sys.exit("cannot open " + sys.argv[1])

def found(word):
    return {url.decode("ascii", "replace").lstrip("/") for url in help_file.Search(word.encode(), 0, 0)[1].values()}

problems = 0
words_checked = 0
if found("zqxjkvw"):
    print("a made-up word is found: the search answers anything")
    problems += 1
for page in sys.argv[2:]:
    ok, ui = help_file.ResolveObject(("/" + page).encode())
    if ok != 0:
        print(page + ": cannot be read")
        problems += 1
        continue
    text = help_file.RetrieveObject(ui)[1].decode("cp932", "replace")
    start = text.lower().find("<body")
    body = text[start:] if start >= 0 else text
    words = set()
    for chunk in re.split(r"<[^>]*>", body):
        words.update(w.lower() for w in re.findall(r"[A-Za-z0-9]*[A-Za-z][A-Za-z0-9]*", html.unescape(chunk)) if len(w) > 1)
    if not words:
        print(page + ": no Latin word to search for")
        problems += 1
    for word in sorted(words):
        words_checked += 1
        if page not in found(word):
            print(page + ": the search does not find '" + word + "'")
            problems += 1
print("words checked:", words_checked)
sys.exit(1 if problems else 0)
EOF
  ) && search_ok=1 || search_ok=0
  if ((search_ok)); then
    words_checked=$(sed -n 's/^words checked: //p' <<<"$search_report")
  else
    while IFS= read -r line; do
      case "$line" in "words checked:"*) ;; *) fail "search: $line" ;; esac
    done <<<"$search_report"
  fi
else
  fail "no full-text search index (\$FIftiMain) in the file"
fi

if [ "$failures" -ne 0 ]; then
  echo "$chm: $failures problem(s)"
  exit 1
fi
echo "$chm: $checked pages checked, title '$title', default topic $default, ${#required_keywords[@]} index keywords, $words_checked words found by the search"
