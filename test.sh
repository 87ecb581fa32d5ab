#!/usr/bin/env bash
# Installs what is missing, builds, and runs the test tiers:
#   ./test.sh            every tier
#   ./test.sh TIER...    only the named ones, in this order:
#   logic    native unit tests of the pure rules (AddressSanitizer, UBSan)
#   fuzz     each libFuzzer target over its seeds, then a few seconds of fuzzing
#   release  the 32-bit release build, its imports, exports, zip and help file
#   standins the stand-in tools' own self-tests (the x86_64 build under Wine)
#   windows  in-process window tests under Wine
#   e2e      the release folder driven from outside under Wine
# Always ends with the passed and failed tiers; fails when any tier fails
# (a tier whose build fails counts as failed).
set -uo pipefail
cd "$(dirname "$0")"
root="$PWD"
jobs=$(nproc 2>/dev/null || echo 2)
all_tiers=(logic fuzz release standins windows e2e)

wanted=("$@")
((${#wanted[@]})) || wanted=("${all_tiers[@]}")
for t in "${wanted[@]}"; do
  [[ " ${all_tiers[*]} " == *" $t "* ]] || { echo "unknown tier: $t (tiers: ${all_tiers[*]})" >&2; exit 2; }
done
wants() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

passed=() failed=()
summary() {
  echo "=== tiers passed: ${passed[*]:-none}"
  echo "=== tiers failed: ${failed[*]:-none}"
  ((${#failed[@]} == 0))
}

run_tier() {  # run_tier NAME BUILD_DIR [ctest args...]: its tests side by side
  local name="$1" dir="$2"; shift 2
  echo "=== tier: $name"
  if (cd "$dir" && "${beside[@]}" ctest --output-on-failure --no-tests=error -j"$jobs" "$@"); then passed+=("$name"); else failed+=("$name"); fi
}
# Beside the Wine set the builds and native tests yield to its scenarios.
beside=()
build() {  # build SOURCE BUILD_DIR [cmake args...]: configure and build, false on failure
  local source="$1" dir="$2"; shift 2
  cmake -S "$source" -B "$dir" "$@" >/dev/null && "${beside[@]}" cmake --build "$dir" -j"$jobs"
}
build_failed() {  # build_failed TIER...
  local t; for t in "$@"; do wants "$t" && { echo "=== tier $t: build failed"; failed+=("$t"); }; done
}

# On a new machine the native tier's few packages come first, and the logic
# tier builds and runs while the rest (Wine, the cross compilers: most of two
# minutes, mostly unpacking) installs beside it.
scripts/install-deps.sh native || { failed+=(set-up); summary; exit 1; }
mkdir -p build
scripts/install-deps.sh >build/install-deps.log 2>&1 &
install_job=$!

if wants logic; then
  if build tests/logic build/logic -DCMAKE_BUILD_TYPE=Debug; then run_tier logic build/logic
  else build_failed logic; fi
fi

wait "$install_job" || { echo "=== set-up failed:"; cat build/install-deps.log; failed+=(set-up); summary; exit 1; }
# qemu for the 32-bit release and its raised vm.mmap_min_addr: only the
# end-to-end tier runs 32-bit programs.
if wants e2e; then scripts/enable-i386.sh || { failed+=(set-up); summary; exit 1; }; fi

# The tests' Wine prefix is booted (most of a minute, mostly waiting) while
# the Windows trees build; the Wine tiers wait for it.
wine_tiers=0
if wants standins || wants windows || wants e2e; then wine_tiers=1; fi
prefix="$root/build/win64/wineprefix"
if ((wine_tiers)); then
  mkdir -p build/win64
  tests/wine/wine-prefix.sh "$prefix" </dev/null >build/win64/wineprefix.log 2>&1 &
  prefix_job=$!
fi

# The 32-bit tree: the release tier, and the 32-bit programs that the Wine
# tiers install (the release in the end-to-end tier, the snap-in stand-in in
# the stand-ins' self-test).
win32_ok=1
if wants release || wants e2e || wants standins; then
  build . build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" || win32_ok=0
fi

# The Wine tiers run as one set in the background while the fuzz tier and
# the release checks build and run beside them: much of the set's time is
# waiting (a one-minute limit, a two-minute watch, a hung tool), which the
# builds fill. Its output follows when it ends.
wine_job=
if ((wine_tiers)); then
  ok=$win32_ok
  # The x86_64 tree carries only tests: -Og compiles it in half the time of
  # the release's -O3 (the 32-bit release itself stays as shipped).
  ((ok)) && build . build/win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DCMAKE_BUILD_TYPE=Tests || ok=0
  wait "$prefix_job" || { echo "=== the tests' Wine prefix could not be made:"; cat build/win64/wineprefix.log; ok=0; }
  if ((ok)); then
    # Each test takes one of these workers (tests/wine/worker.sh): a copy
    # of the prefix with its own display and server, two more than the
    # cores (a scenario spends much of its time waiting on a tool, a limit
    # or a window: on two cores the set took 361 s with four workers, 396 s
    # with three, the cores busy 83 % and 71 % of it). As many tests run at
    # once, the longest first, so that no worker idles while another tier's
    # last test ends; each tier passes or fails by its own tests (their
    # names begin with the tier's).
    export DT_TEST_WORKERS=${DT_TEST_WORKERS:-$((jobs + 2))}
    wine_tiers_wanted=()
    for t in standins windows e2e; do wants "$t" && wine_tiers_wanted+=("$t"); done
    echo "=== tiers: ${wine_tiers_wanted[*]} (side by side in $DT_TEST_WORKERS Wine workers, beside the rest; their output follows when they end)"
    failed_list=build/win64/Testing/Temporary/LastTestsFailed.log
    rm -f "$failed_list"
    labels="^($(IFS='|'; echo "${wine_tiers_wanted[*]}"))\$"
    wine_log=build/win64/wine-tiers.log
    (cd build/win64 && exec ctest --output-on-failure --no-tests=error -j"$DT_TEST_WORKERS" -L "$labels") >"$wine_log" 2>&1 &
    wine_job=$!
    beside=(nice -n 10)
  else
    build_failed standins windows e2e
  fi
fi

if wants release; then
  if ((win32_ok)); then run_tier release build/win32 -L release; else build_failed release; fi
fi

if wants fuzz; then
  if build tests/fuzz build/fuzz; then run_tier fuzz build/fuzz
  else build_failed fuzz; fi
fi

if [ -n "$wine_job" ]; then
  wait "$wine_job"
  wine_rc=$?
  echo "=== tiers: ${wine_tiers_wanted[*]}"
  cat "$wine_log"
  any_named=0
  for t in "${wine_tiers_wanted[@]}"; do
    if [ -f "$failed_list" ] && grep -qE "^[0-9]+:${t}(_|\$)" "$failed_list"; then
      failed+=("$t"); any_named=1
    elif ! grep -qE "Test +#[0-9]+: ${t}(_| )" "$wine_log"; then
      # A tier none of whose tests ran (a label or a glob that matches
      # nothing) tested nothing: it fails.
      echo "=== tier $t: no test ran"
      failed+=("$t"); any_named=1
    else
      passed+=("$t")
    fi
  done
  # A failure no test of a tier accounts for (ctest itself) fails them all.
  if ((wine_rc != 0 && !any_named)); then
    keep=()
    for t in "${passed[@]}"; do [[ " ${wine_tiers_wanted[*]} " == *" $t "* ]] || keep+=("$t"); done
    passed=("${keep[@]}")
    failed+=("${wine_tiers_wanted[@]}")
  fi
  # Leave no Wine server behind holding the output open.
  for p in "$prefix" "$prefix"-workers/*/; do
    [ -d "$p" ] || continue
    (export DT_WINE_PREFIX="${p%/}"; source tests/wine/wine-env.sh
     "$DT_WINESERVER" -k </dev/null >/dev/null 2>&1 || true)
  done
fi

summary
