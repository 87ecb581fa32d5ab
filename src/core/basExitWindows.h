#pragma once
// Ending the Windows session and standby, with the shutdown privilege.
#include <cstdint>

namespace dt {

// Enables the shutdown privilege, then ExitWindowsEx(flags, 0); its result.
int ExitWindowsWithFlags(uint32_t flags);
// Enables the shutdown privilege, then SetSystemPowerState(TRUE, force).
void StandbyWindows(bool force);

}  // namespace dt
