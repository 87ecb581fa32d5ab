#include "tasks/basGetOSVersion.h"

#include <windows.h>

namespace dt {

// The first, 148-byte form of the record: what Windows 95 and NT 4 know.
static_assert(sizeof(OSVERSIONINFOA) == 148);

int16_t GetOSVersion() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return OsOther;
    return OsVersionCode(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

}  // namespace dt
