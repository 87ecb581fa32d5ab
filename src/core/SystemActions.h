#pragma once
// What the main window asks of the system beyond its own windows: ending
// the session, standby, the screen saver, message boxes, the shell, the
// beep. Tests put a recording double here.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Seam.h"

namespace dt {

class SystemActions {
public:
    virtual ~SystemActions() = default;
    virtual int ExitWindowsWithFlags(uint32_t flags) = 0;
    virtual void StandbyWindows(bool force) = 0;
    virtual void SetScreenSaveActive(bool active) = 0;
    // A message box with one OK button; icon is MB_ICONSTOP, MB_ICONEXCLAMATION or MB_ICONINFORMATION.
    virtual void ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT icon) = 0;
    // The shell's "Open" verb on a file or address.
    virtual void ShellOpen(HWND owner, const std::string& file, const std::string& folder) = 0;
    virtual void Beep() = 0;
};

// The real system unless a test puts a recording double in its place.
extern Seam<SystemActions> SystemActionsSeam;
SystemActions& System();

}  // namespace dt
