#!/usr/bin/env bash
# Installs what is missing, builds the release and starts Dusktender under
# Wine with the given program options, e.g.  ./run.sh /SAGE:3
# On $DISPLAY when it is set and answers; otherwise on a virtual display,
# where a screenshot of the main window is saved (its path is printed) and
# the program is then closed.
set -euo pipefail
cd "$(dirname "$0")"
root="$PWD"
jobs=$(nproc 2>/dev/null || echo 2)

scripts/install-deps.sh
scripts/enable-i386.sh
source tests/wine/xvfb.sh
headless=$DT_OWN_DISPLAY

cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build build/win32 -j"$jobs" >/dev/null
# The driver that waits for the window comes from the 64-bit build, which
# Wine runs natively here.
cmake -S . -B build/win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build build/win64 -j"$jobs" --target dtdriver >/dev/null

export DT_WINE_PREFIX="$root/build/run-prefix"
tests/wine/wine-prefix.sh "$DT_WINE_PREFIX"
source tests/wine/wine-env.sh
DT_DRIVER="$root/build/win64/tests/e2e/dtdriver.exe"
source tests/e2e/drive.sh
program_dir="$WINEPREFIX/drive_c/Program Files/Dusktender"
mkdir -p "$program_dir"
cp -r build/win32/dist/Dusktender/. "$program_dir/"

echo "Starting Dusktender (the 32-bit program may take a minute to appear here)..."
if [ "$headless" = 0 ]; then
  cd "$program_dir" && exec "$DT_WINE" "$program_dir/Dusktender.exe" "$@"
fi

start_in "$program_dir" Dusktender.exe "$@"
pid=$!
if driver wait DusktenderMain "" 300000; then
  sleep 1
  mkdir -p build/screenshots
  shot="$root/build/screenshots/run-$(date +%Y%m%d-%H%M%S).png"
  screenshot_window DusktenderMain "" "$shot"
  echo "Screenshot of the main window: $shot"
  driver close DusktenderMain "" || true
else
  echo "The main window did not appear." >&2
fi
wait "$pid" 2>/dev/null || true
