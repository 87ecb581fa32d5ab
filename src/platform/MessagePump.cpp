#include "platform/MessagePump.h"

#include "platform/WindowBase.h"

namespace dt {

namespace {

// Reposts a WM_QUIT taken inside a wait once the wait is over.
class QuitKeeper {
public:
    ~QuitKeeper() {
        if (seen_) PostQuitMessage(code_);
    }
    void DispatchPending() {
        if (DispatchPendingMessages(code_)) seen_ = true;
    }

private:
    bool seen_ = false;
    int code_ = 0;
};

DWORD Remaining(DWORD start, DWORD timeoutMs) {
    if (timeoutMs == INFINITE) return INFINITE;
    const DWORD spent = GetTickCount() - start;  // wraps correctly
    return spent >= timeoutMs ? 0 : timeoutMs - spent;
}

}  // namespace

void DispatchMessageOf(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (WindowBase* form = WindowBase::FromHandle(root)) {
        if (form->PreTranslateMessage(msg)) return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

bool DispatchPendingMessages(int& quitCode) {
    bool quitSeen = false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitSeen = true;
            quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        DispatchMessageOf(msg);
    }
    return quitSeen;
}

void DoEvents() {
    QuitKeeper quit;
    quit.DispatchPending();
}

bool PumpUntilSignaled(HANDLE object, DWORD timeoutMs) {
    QuitKeeper quit;
    const DWORD start = GetTickCount();
    for (;;) {
        // Messages already in the queue do not wake the wait: take them first.
        quit.DispatchPending();
        const DWORD woke = MsgWaitForMultipleObjects(1, &object, FALSE, Remaining(start, timeoutMs), QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) return true;
        if (woke != WAIT_OBJECT_0 + 1) return false;  // time-out, or nothing to wait on
    }
}

PumpEnd PumpUntilSignaledOr(HANDLE object, const std::function<bool()>& stop, DWORD pollMs, DWORD timeoutMs) {
    QuitKeeper quit;
    const DWORD start = GetTickCount();
    for (;;) {
        quit.DispatchPending();
        if (stop()) return PumpEnd::Stopped;
        const DWORD left = Remaining(start, timeoutMs);
        const DWORD woke =
            MsgWaitForMultipleObjects(1, &object, FALSE, left < pollMs ? left : pollMs, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0) return PumpEnd::Signaled;
        if (woke == WAIT_TIMEOUT && left <= pollMs) return PumpEnd::NotSignaled;  // the time is up
        if (woke != WAIT_OBJECT_0 + 1 && woke != WAIT_TIMEOUT) return PumpEnd::NotSignaled;
    }
}

void PumpFor(DWORD milliseconds) {
    PumpUntil([] { return false; }, milliseconds, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, DWORD pollMs, DWORD timeoutMs) {
    QuitKeeper quit;
    const DWORD start = GetTickCount();
    for (;;) {
        quit.DispatchPending();
        if (done()) return true;
        const DWORD left = Remaining(start, timeoutMs);
        if (left == 0) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, left < pollMs ? left : pollMs, QS_ALLINPUT);
    }
}

}  // namespace dt
