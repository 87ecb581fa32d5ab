#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test tier:
#   1. logic: native unit tests of the pure rules (AddressSanitizer, UBSan)
#   2. fuzz: each libFuzzer target over its seeds, then a few seconds of fuzzing
#   3. release: the 32-bit release build, its imports, exports and zip
#   4. windows: in-process window tests under Wine
#   5. e2e: the release folder driven from outside under Wine
# Fails when any tier fails; ctest's summary closes the output.
set -uo pipefail
cd "$(dirname "$0")"
root="$PWD"
jobs=$(nproc 2>/dev/null || echo 2)

scripts/install-deps.sh || exit 1
scripts/enable-i386.sh || exit 1
source scripts/xvfb.sh

failed=()
tier() {  # tier NAME BUILD_DIR [ctest args...]
  local name="$1" dir="$2"; shift 2
  echo "=== tier: $name"
  if ! (cd "$dir" && ctest --output-on-failure "$@"); then failed+=("$name"); fi
}

cmake -S tests/logic -B build/logic -DCMAKE_BUILD_TYPE=Debug >/dev/null &&
  cmake --build build/logic -j"$jobs" || exit 1
tier logic build/logic

# Each libFuzzer target over its seeds, then a few seconds of fuzzing.
cmake -S tests/fuzz -B build/fuzz >/dev/null &&
  cmake --build build/fuzz -j"$jobs" || exit 1
tier fuzz build/fuzz

cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null &&
  cmake --build build/win32 -j"$jobs" || exit 1
tier release build/win32

cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null &&
  cmake --build build/win64 -j"$jobs" || exit 1
scripts/wine-prefix.sh "$root/build/win64/wineprefix" || exit 1
tier windows build/win64 -L windows
tier e2e build/win64 -L e2e
# Leave no Wine server behind holding the output open.
(export DT_WINE_PREFIX="$root/build/win64/wineprefix"; source tests/wine/wine-env.sh
 "$DT_WINESERVER" -k </dev/null >/dev/null 2>&1 || true)

if ((${#failed[@]})); then
  echo "FAILED tiers: ${failed[*]}"
  exit 1
fi
