#pragma once
// A window thread of this process that stops answering, the way a tool's
// does: its windows, made on that thread by build(), get nothing handled
// while it waits. It waits the n-th time its watched window is sent the
// chosen message from another thread, or when told to, and answers again
// when woken or after 20 s, longer than any call with a time limit waits.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/WinHandles.h"

namespace dttest {

class HangingThread {
public:
    // What build() made: kept alive on the thread until it ends, and the window watched.
    struct Built {
        std::shared_ptr<void> Owner;
        HWND Watched = nullptr;
    };

    // message 0 watches nothing: the thread then waits only when told to.
    HangingThread(std::function<Built()> build, UINT message, int at = 1);
    ~HangingThread();
    HangingThread(const HangingThread&) = delete;
    HangingThread& operator=(const HangingThread&) = delete;

    // Makes it stop answering now; returns once it has.
    void HangNow();
    bool Asleep() const { return asleep_; }
    // How often it stopped answering, and how often the watched message came.
    int Hangs() const { return hangs_; }
    int Seen() const { return seen_; }
    // Wakes it and returns once it has handled what was sent to it meanwhile.
    void WakeAndSettle();

private:
    static DWORD WINAPI Main(LPVOID parameter);
    static LRESULT CALLBACK WatchedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Hang();

    std::function<Built()> build_;
    UINT message_;
    int at_;
    std::atomic<int> seen_{0};
    std::atomic<int> hangs_{0};
    std::atomic<bool> asleep_{false};
    HWND watched_ = nullptr;
    WNDPROC watchedProc_ = nullptr;
    dt::UniqueHandle ready_;
    dt::UniqueHandle wake_;
    dt::UniqueHandle thread_;
    DWORD threadId_ = 0;
};

}  // namespace dttest
