#pragma once
// Every message loop of the program (the main loop, modal forms, the waits
// inside a running task) hands its messages on the same way, so that the
// keyboard works in the forms wherever the loop is: Tab, Enter, Escape and
// the Alt mnemonics (Alt+C cancels a run while a tool runs).
#include <windows.h>

namespace dt {

// Dialog keys for the form the message belongs to, else translate and dispatch.
void DispatchMessageOf(MSG& msg);

// Handles every pending message. A WM_QUIT among them belongs to the outer
// loop: it is taken out and reported (true, with its code) for the caller to
// post again when it is ready to return there.
bool DispatchPendingMessages(int& quitCode);

}  // namespace dt
