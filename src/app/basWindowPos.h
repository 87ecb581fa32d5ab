#pragma once
// A window's place on the screen, kept in section "WindowPos" in twips.
#include <windows.h>

#include <string>

namespace dt {

void RestoreWindowPos(HWND window, const std::string& appName);
void SaveWindowPos(HWND window, const std::string& appName);

// The name under which a window's keys are kept ("frmMain" for the main window).
std::string WindowPosName(HWND window);

}  // namespace dt
