#pragma once
#include <string>

namespace dt {

// The folder that holds the program file, without a trailing backslash
// unless it is a drive root.
std::string ProgramFolder();

}  // namespace dt
