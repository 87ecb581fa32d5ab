#pragma once
// The OS version code the tasks compare against, from the platform id and
// version numbers the system reports. No Windows calls.
#include <cstdint>

namespace dt {

enum : int16_t {
    OsOther = 0,
    OsWin32s = 10,
    OsWin9x = 100,
    OsWin95 = 110,
    OsWin98 = 120,
    OsWinMe = 130,
    OsWin9xLater = 140,
    OsWinNT = 200,
    OsWinNT351 = 210,
    OsWinNT4 = 220,
    OsWin2000 = 230,
    OsWinXP = 240,
    OsWinNTLater = 250,
};

// platformId as in OSVERSIONINFO: 0 Win32s, 1 the 9x family, 2 the NT family.
int16_t OsVersionCode(uint32_t platformId, uint32_t major, uint32_t minor);

}  // namespace dt
