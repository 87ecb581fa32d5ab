#!/usr/bin/env bash
# Times `Dusktender.exe /SUMMARY <folder>` over a shared folder of generated
# records (each a whole night's LastRun.log: the start-up lines, five tasks,
# the finish action; one in ten with a failed task, one in fifty a week old)
# and a computers.txt naming every computer and ten that never ran, on the
# x86_64 build under Wine, with farm-bench (the whole process, Wine's start
# included). Quote the wall median. The goal: 500 records in under 5 s.
#   scripts/measure-summary.sh [RECORDS] [RUNS]   (builds build/win64-release first)
set -euo pipefail
records="${1:-500}"
runs="${2:-5}"
source "$(dirname "$0")/../tests/wine/scripts-env.sh"

e2e_setup winxp
share="$E2E_DIR/share"
mkdir -p "$share"
python3 - "$share" "$records" <<'PY'
import datetime, os, sys
share, count = sys.argv[1], int(sys.argv[2])
today = datetime.date.today()
names = []
for n in range(1, count + 1):
    name = "PC%04d" % n
    names.append(name)
    day = (today - datetime.timedelta(days=7 if n % 50 == 0 else 0)).strftime("%Y/%m/%d")
    at = lambda t: day + " " + t + " "
    lines = [at("01:59:58") + "コマンド\"/AUTORUN\"を確認", at("01:59:58") + "SAGENo.:9",
             at("01:59:58") + "TaskListInitialize開始", at("01:59:58") + "全タスク数:15",
             at("01:59:58") + "使用できるタスク数:5"]
    lines += [at("01:59:58") + "タスク%d:あり" % t for t in range(1, 16)]
    lines += [at("01:59:58") + "TaskListInitialize終了", at("02:00:00") + "実行",
              at("02:00:00") + "スクリーンセーバーの起動抑止オプション:True",
              at("02:00:00") + "スクリーンセーバーの起動抑止", at("02:00:00") + "スリープ抑止"]
    for t in range(1, 6):
        task = "タスク%d" % t
        result = "エラー終了(終了コード2)" if n % 10 == 0 and t == 3 else "正常終了"
        lines += [at("02:0%d:00" % t) + task + "実行:True", at("02:0%d:00" % t) + "キャンセル:False",
                  at("02:0%d:00" % t) + task + "実行", at("02:0%d:01" % t) + "起動:cmd.exe /c maintenance " + task,
                  at("02:0%d:59" % t) + "結果:" + task + ":" + result + "(0分59秒)"]
    lines += [at("02:06:00") + "スクリーンセーバーの起動抑止オプション:True",
              at("02:06:00") + "スクリーンセーバーの起動抑止解除", at("02:06:00") + "スリープ抑止解除",
              at("02:06:00") + "終了タスク実行:True", at("02:06:00") + "キャンセル:False",
              at("02:06:00") + "終了タスク実行"]
    with open(os.path.join(share, name + ".log"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))
names += ["NEVER%02d" % n for n in range(1, 11)]
with open(os.path.join(share, "computers.txt"), "wb") as f:
    f.write(("\r\n".join(names) + "\r\n").encode("cp932"))
PY
echo "$records records in $share ($(du -sh "$share" | cut -f1))"
farm-bench -n "$runs" --timeout 900 -- "$DT_WINE" "$E2E_DIR/Dusktender.exe" /SUMMARY "$E2E_WIN_DIR\\share"
rows=$(($(wc -l <"$share/summary.csv") - 1))
echo "summary.csv: $rows rows (expected $((records + 10)))"
[ "$rows" -eq $((records + 10)) ]
