#pragma once
// Text files in the system's ANSI code page.
#include <string>

namespace dt {

// Writes utf8Text converted to the ANSI code page; replaces the file, or
// appends to it (creating it when missing). False when anything failed;
// GetLastError then tells why.
bool WriteAnsiTextFile(const std::string& path, const std::string& utf8Text, bool append);

}  // namespace dt
