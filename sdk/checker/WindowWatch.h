#pragma once
// The windows around the calls that may show some: the owner the checker
// hands to ShowSetting (as the program hands its main window), and the
// windows a plug-in shows during Run or leaves open after a call.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ThreadTimer.h"

namespace dtcheck {

class OwnerWindow {
public:
    explicit OwnerWindow(const std::string& title);
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND get() const { return window_; }

private:
    HWND window_ = nullptr;
};

// The titles of a process's visible top-level windows (this process's by
// default), but for except.
std::vector<std::string> ShownWindows(HWND except, DWORD process = GetCurrentProcessId());

// While it lives, notes every window of a process (but for except) that is
// shown while the checker waits: a window of the plug-in host while Run runs
// (a message box among them), or of this process while a plug-in call lets
// messages through.
class WindowWatch {
public:
    // onNew hears each title the first time it is seen.
    explicit WindowWatch(HWND except, DWORD process = GetCurrentProcessId(),
                         std::function<void(const std::string&)> onNew = {});
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    const std::vector<std::string>& Seen() const { return seen_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static inline WindowWatch* current_ = nullptr;
    HWND except_;
    DWORD process_;
    std::vector<std::string> seen_;
    std::function<void(const std::string&)> onNew_;
    dt::ThreadTimer timer_;
};

}  // namespace dtcheck
