#pragma once
#include <cstdint>

#include "tasks/OsVersionRules.h"

namespace dt {

// The code of the running Windows (OsWin2000, OsWinXP...), 0 when the system
// does not say.
int16_t GetOSVersion();

}  // namespace dt
