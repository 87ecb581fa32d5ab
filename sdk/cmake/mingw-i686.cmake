# CMake toolchain file: 32-bit Windows DLLs with mingw-w64, the width of the
# released Dusktender. Use it with an absolute path:
#   cmake -S sample -B build32 -DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/mingw-i686.cmake
# The "-win32" compilers (Debian, Ubuntu) are taken when present: their
# runtime keeps to functions that Windows 2000 and XP have.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
find_program(CMAKE_C_COMPILER NAMES i686-w64-mingw32-gcc-win32 i686-w64-mingw32-gcc)
find_program(CMAKE_CXX_COMPILER NAMES i686-w64-mingw32-g++-win32 i686-w64-mingw32-g++)
find_program(CMAKE_RC_COMPILER NAMES i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
