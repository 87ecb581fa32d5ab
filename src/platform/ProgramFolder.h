#pragma once
#include <string>

namespace dt {

// The program file's full path, however long.
std::wstring ProgramFile();

// The folder that holds the program file, without a trailing backslash
// unless it is a drive root.
std::string ProgramFolder();

}  // namespace dt
