#pragma once
// The windows around the calls that may show some: the owner the checker
// hands to ShowSetting (as the program hands its main window), and the
// windows a plug-in shows during Run or leaves open after a call.
#include <windows.h>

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

// The titles of this process's visible top-level windows, but for except.
std::vector<std::string> ShownWindows(HWND except);

// While it lives, notes every window of this process (but for except) that
// is shown while the plug-in lets messages through (a message box does).
class WindowWatch {
public:
    explicit WindowWatch(HWND except);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    const std::vector<std::string>& Seen() const { return seen_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    static inline WindowWatch* current_ = nullptr;
    HWND except_;
    std::vector<std::string> seen_;
    dt::ThreadTimer timer_;
};

}  // namespace dtcheck
