#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) and runs each for SECONDS (default 60),
# one after the other on one core, starting from a copy of its seeds in
# tests/fuzz/corpus/<target>. Prints per target the inputs run and whether
# anything was found; fails when something was.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 300 log value_text
# Each run leaves its log, grown corpus and any crashing input in
# build/fuzz/runs/<target>/. Inputs stay under 4 KB (the longest take
# milliseconds each); FUZZ_FLAGS adds libFuzzer options, e.g. -max_len=256.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
seconds=60
if [[ ${1:-} =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi

all=()
for f in tests/fuzz/fuzz_*.cpp; do n=${f##*/fuzz_}; all+=("${n%.cpp}"); done
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "no fuzz target '$t' (have: ${all[*]})" >&2; exit 2; }
done

if ! { cmake -S tests/fuzz -B build/fuzz >/dev/null &&
       cmake --build build/fuzz -j"$(nproc 2>/dev/null || echo 2)" >/dev/null; }; then
  echo "building the fuzz targets failed" >&2
  exit 1
fi

found=0
summary=()
for t in "${targets[@]}"; do
  run="build/fuzz/runs/$t"
  rm -rf "$run" && mkdir -p "$run/artifacts"
  cp -r "tests/fuzz/corpus/$t" "$run/corpus"
  echo "=== fuzz $t: ${seconds} s"
  # shellcheck disable=SC2086  # FUZZ_FLAGS is a list of options
  "build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$run/artifacts/" ${FUZZ_FLAGS:-} "$run/corpus" >"$run/log.txt" 2>&1
  rc=$?
  units=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$run/log.txt" | grep -o '[0-9]*$' | tail -1)
  artifacts=("$run"/artifacts/*)
  if ((rc != 0)) || [[ -e ${artifacts[0]} ]]; then
    found=1
    why=$(grep -m1 -E 'PROPERTY BROKEN|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "$run/log.txt")
    result="FOUND (exit $rc): ${why:-see $run/log.txt}; input: ${artifacts[*]}"
  else
    result="nothing found"
  fi
  summary+=("$(printf '%-20s %12s inputs  %s' "$t" "${units:-?}" "$result")")
  echo "${summary[-1]}"
done

echo "=== fuzz summary (${seconds} s each)"
printf '%s\n' "${summary[@]}"
exit $found
