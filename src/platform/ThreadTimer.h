#pragma once
// A thread timer (SetTimer without a window) owned by the code that starts
// it, and the busy flag a timer procedure guards itself with: thread timers
// also fire inside the procedure's own message pumps (a wait, a message box).
#include <windows.h>

namespace dt {

class ThreadTimer {
public:
    ThreadTimer() = default;
    ~ThreadTimer() { Stop(); }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    // Starts (or restarts) the timer; false when the system gives no timer.
    bool Start(UINT elapseMs, TIMERPROC procedure) {
        Stop();
        id_ = SetTimer(nullptr, 0, elapseMs, procedure);
        return id_ != 0;
    }
    void Stop() {
        if (id_) KillTimer(nullptr, id_);
        id_ = 0;
    }
    // The identifier the procedure is called with; 0 while stopped.
    UINT_PTR Id() const { return id_; }
    bool Running() const { return id_ != 0; }

private:
    UINT_PTR id_ = 0;
};

// Marks a procedure busy for its scope. When the flag is already set (the
// procedure entered itself again from a pump inside its own work), Entered()
// is false and the flag is left to the outer call.
class BusyGuard {
public:
    explicit BusyGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~BusyGuard() {
        if (entered_) busy_ = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool Entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
};

}  // namespace dt
