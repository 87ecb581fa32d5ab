#pragma once
// What the main window asks of the system beyond its own windows: ending
// the session, standby, staying awake, the screen saver, message boxes, the
// shell, the user's folders, the beep, the taskbar button's progress. Tests put a recording double here.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/SessionEnd.h"
#include "core/TaskbarProgress.h"
#include "platform/Seam.h"

namespace dt {

class SystemActions {
public:
    virtual ~SystemActions() = default;
    // Each gives the system's error code when the system refused, nothing
    // when it took the request.
    virtual std::optional<uint32_t> ExitWindowsWithFlags(uint32_t flags) = 0;
    virtual std::optional<uint32_t> StandbyWindows(bool force) = 0;
    // After a successful ExitWindowsWithFlags: handles messages until the
    // session ends (WM_ENDSESSION TRUE; the window's unload may end the
    // program inside this wait), is cancelled (FALSE), or timeoutMs pass.
    virtual SessionEndResult WaitForSessionEnd(uint32_t timeoutMs) = 0;
    // While awake, the system does not go to standby by itself (its idle
    // timer); it holds for the calling thread until switched off.
    virtual void KeepSystemAwake(bool awake) = 0;
    virtual void SetScreenSaveActive(bool active) = 0;
    // A message box with one OK button; icon is MB_ICONSTOP, MB_ICONEXCLAMATION or MB_ICONINFORMATION.
    virtual void ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT icon) = 0;
    // The shell's "Open" verb on a file or address.
    virtual void ShellOpen(HWND owner, const std::string& file, const std::string& folder) = 0;
    // Opens the file with the program that opens text files (.txt), whatever
    // the file's own type.
    virtual void OpenAsTextFile(HWND owner, const std::string& file) = 0;
    // True when the system has such a program.
    virtual bool HasTextFileProgram() = 0;
    // The user's local application data folder; empty when the system does not say.
    virtual std::string LocalAppDataFolder() = 0;
    virtual void Beep() = 0;
    // When the user last used the keyboard or the mouse, on GetTickCount's clock.
    virtual uint32_t LastInputTick() = 0;
    // A window that asks for someone at the machine: the warning sound and
    // its taskbar button flashing until it is brought to the front.
    virtual void CallAttention(HWND window) = 0;
    // The window's taskbar button: a run's progress, red once a task failed.
    virtual void ShowTaskbarProgress(HWND window, TaskbarState state, uint32_t done, uint32_t total) = 0;
};

// The real system unless a test puts a recording double in its place.
extern Seam<SystemActions> SystemActionsSeam;
SystemActions& System();

}  // namespace dt
