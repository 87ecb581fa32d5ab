#pragma once
// Every message loop of the program (the main loop, modal forms, the waits
// inside a running task) hands its messages on the same way, so that the
// keyboard works in the forms wherever the loop is: the window's own
// pre-translation (the main window's log key), then Tab, Enter, Escape and
// the Alt mnemonics (Alt+C cancels a run while a tool runs).
//
// The waits handle messages while they wait, sleeping in
// MsgWaitForMultipleObjects between them: no Sleep loop, no spinning. A
// WM_QUIT taken during a wait belongs to the outer loop and is posted again
// when the wait is over (posted at once, it would wake the wait round after round).
#include <windows.h>

#include <functional>

namespace dt {

// Pre-translation of the message's top-level window, then dialog keys for a
// form, else translate and dispatch.
void DispatchMessageOf(MSG& msg);

// Handles every pending message. A WM_QUIT among them is taken out and
// reported (true, with its code) for the caller to post again when it is
// ready to return to the outer loop.
bool DispatchPendingMessages(int& quitCode);

// Handles every pending message once; a WM_QUIT among them is posted again.
void DoEvents();

// Handles messages until the object is signalled (true) or timeoutMs has
// passed or the wait fails (false). INFINITE waits without a limit.
bool PumpUntilSignaled(HANDLE object, DWORD timeoutMs = INFINITE);

// Handles messages until the object is signalled (Signaled), stop() is true
// (Stopped: tested at once, after every wake and at least every pollMs, for
// a question a message may answer: a button pressed), or timeoutMs has
// passed or the wait fails (NotSignaled).
enum class PumpEnd { Signaled, Stopped, NotSignaled };
PumpEnd PumpUntilSignaledOr(HANDLE object, const std::function<bool()>& stop, DWORD pollMs,
                            DWORD timeoutMs = INFINITE);

// Handles messages for about the given time.
void PumpFor(DWORD milliseconds);

// Handles messages until done() is true (true) or timeoutMs has passed
// (false). done() is tested at once, after every wake and at least every
// pollMs, for conditions no message announces (another program's window).
bool PumpUntil(const std::function<bool()>& done, DWORD pollMs, DWORD timeoutMs = INFINITE);

}  // namespace dt
