#pragma once
// A window's place on the screen, kept in section "WindowPos" in twips.
#include <windows.h>

#include <string>

namespace dt {

void RestoreWindowPos(HWND window, const std::string& appName);
void SaveWindowPos(HWND window, const std::string& appName);

}  // namespace dt
