#pragma once
// Ending the Windows session and standby, with the shutdown privilege.
#include <cstdint>
#include <optional>

namespace dt {

// Enables the shutdown privilege, then ExitWindowsEx(flags, 0); the
// system's error code when it refused.
std::optional<uint32_t> ExitWindowsWithFlags(uint32_t flags);
// Enables the shutdown privilege, then SetSystemPowerState(TRUE, force); the
// system's error code when it refused.
std::optional<uint32_t> StandbyWindows(bool force);

}  // namespace dt
