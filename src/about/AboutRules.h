#pragma once
// The texts of the About box that need no Windows call.
#include <cstdint>
#include <string>

namespace dt {

// "Version 1.00 " and the comment: the minor number has at least two digits.
std::string AboutVersionLine(uint32_t major, uint32_t minor, const std::string& comment);
// "Platform : WIN32 NT" (WIN32s, WIN32 WINDOWS, WIN32 NT or UNKNOWN).
std::string OsPlatformLine(uint32_t platformId);
// "Version  : 5.1 Service Pack 3 (Build 2600)"; the colon stands under the
// platform line's.
std::string OsVersionLine(uint32_t major, uint32_t minor, const std::string& servicePack, uint32_t build);
// The service-pack field of the system's version record: every NUL removed.
std::string WithoutNuls(const std::string& text);

}  // namespace dt
