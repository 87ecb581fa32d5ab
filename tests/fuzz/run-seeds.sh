#!/usr/bin/env bash
# One fuzz target in ctest: every seed once, whole, then a few seconds of
# fuzzing that starts from a copy of them, so new inputs never land among the
# checked-in seeds. Inputs made while fuzzing stay under 4 KB (the long seeds
# are cut to that there): the longest ones take milliseconds each.
# Usage: run-seeds.sh TARGET SEED_DIR WORK_DIR SECONDS
set -euo pipefail
target="$1" seeds="$2" work="$3" seconds="$4"
rm -rf "$work" && mkdir -p "$work/artifacts"
cp -r "$seeds" "$work/corpus"
shopt -s nullglob
files=("$seeds"/*)
((${#files[@]})) || { echo "no seeds in $seeds" >&2; exit 1; }
"$target" -runs=1 -artifact_prefix="$work/artifacts/" "${files[@]}"
"$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus"
