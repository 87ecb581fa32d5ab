#pragma once
// Reading a text value from the registry, in the ANSI code page.
#include <windows.h>

#include <string>

namespace dt {

// The string value under root\keyPath, up to its first NUL and at most 1023
// bytes in ANSI; empty text when the key or the value is missing or cannot be
// read.
std::string RegReadString(HKEY root, const std::string& keyPath, const std::string& valueName);

// The same where the system has a 64-bit and a 32-bit view of the key
// (WOW64): the 64-bit view first, then the 32-bit one; elsewhere plainly.
std::string RegReadStringEitherView(HKEY root, const std::string& keyPath, const std::string& valueName);

// Closes an opened key; true when the system reports success.
bool RegCloseKeyHandle(HKEY key);

}  // namespace dt
