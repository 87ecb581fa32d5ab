#include "tasks/OsVersionRules.h"

namespace dt {

int16_t OsVersionCode(uint32_t platformId, uint32_t major, uint32_t minor) {
    switch (platformId) {
    case 0:
        return OsWin32s;
    case 1:
        if (major > 4) return OsWin9xLater;
        if (major == 4 && minor == 0) return OsWin95;
        if (major == 4 && minor == 10) return OsWin98;
        if (major == 4 && minor == 90) return OsWinMe;
        return OsWin9x;
    case 2:
        if (major > 5) return OsWinNTLater;
        if (major == 3 && minor == 51) return OsWinNT351;
        if (major == 4 && minor == 0) return OsWinNT4;
        if (major == 5 && minor == 0) return OsWin2000;
        if (major == 5 && minor == 1) return OsWinXP;
        return OsWinNT;  // 5.2 (Server 2003, XP x64) among them
    default:
        return OsOther;
    }
}

}  // namespace dt
