# Sourced by the scripts that drive the program outside the test tiers
# (screenshots, measurements): the x86_64 build, its Wine prefix and the
# end-to-end helpers, with the program folder named after the script.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export DT_WINE_PREFIX="$root/build/win64/wineprefix"
export DT_DIST="$root/build/win64/dist/Dusktender"
export DT_DRIVER="$root/build/win64/tests/e2e/dtdriver.exe"
export DT_E2E_WORK="$root/build/win64/e2e-work"
[ -f "$DT_DIST/Dusktender.exe" ] || { echo "build the x86_64 flavour first (./test.sh)" >&2; exit 1; }
source "$root/tests/wine/xvfb.sh"
"$root/tests/wine/wine-prefix.sh" "$DT_WINE_PREFIX"
source "$root/tests/e2e/lib.sh"
