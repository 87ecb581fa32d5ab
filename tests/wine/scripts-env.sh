# Sourced by the scripts that drive the program outside the test tiers
# (screenshots, measurements): an optimised x86_64 build of their own
# (./test.sh builds its x86_64 tree for the tests at -Og), built or brought
# up to date here, its Wine prefix and the end-to-end helpers, with the
# program folder named after the script.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tree="$root/build/win64-release"
{ cmake -S "$root" -B "$tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$tree" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null; } ||
  { echo "the x86_64 Release build in $tree failed" >&2; exit 1; }
export DT_WINE_PREFIX="$tree/wineprefix"
export DT_DIST="$tree/dist/Dusktender"
export DT_DRIVER="$tree/tests/e2e/dtdriver.exe"
export DT_E2E_WORK="$tree/e2e-work"
source "$root/tests/wine/xvfb.sh"
"$root/tests/wine/wine-prefix.sh" "$DT_WINE_PREFIX"
source "$root/tests/e2e/lib.sh"
