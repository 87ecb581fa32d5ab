#pragma once
// The shell's folder browser, in its ANSI form.
#include <windows.h>

#include <cstdint>
#include <string>

namespace dt {

// The folder the browser selects when it opens; empty text for none. Set by
// BrowseForFolder, read by BrowseCallback.
extern std::string BrowseInitialFolder;

// Shows the folder browser modal to owner and returns the chosen folder's
// path; empty text when the user cancels or chooses something that is not a
// file-system folder. root is a special folder number (CSIDL_DRIVES, 17, is
// the computer's drives; 0 the desktop). displayNameOut receives the chosen
// item's display name.
std::string BrowseForFolder(HWND owner, int32_t root, const std::string& initialFolder, int32_t flags,
                            const std::string& title, std::string& displayNameOut);

// Selects BrowseInitialFolder when the browser has opened; returns 0.
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM parameter, LPARAM data);

}  // namespace dt
