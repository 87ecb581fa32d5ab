#pragma once
// Where the tools live: the Windows and System folders, each ending in a
// backslash (a root folder such as "C:\" comes back as it is).
#include <string>

namespace dt {

std::string GetWindowsFolder();
std::string GetSystemFolder();

}  // namespace dt
