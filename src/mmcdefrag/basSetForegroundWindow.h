#pragma once
#include <windows.h>

namespace dt {

// Makes a window of another program the foreground window: the system lets
// only the thread that owns the foreground change it, so this thread joins
// that thread's input for the call. Failures are ignored.
void ForceForeground(HWND window);

}  // namespace dt
