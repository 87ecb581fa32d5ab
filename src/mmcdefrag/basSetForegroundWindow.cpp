#include "mmcdefrag/basSetForegroundWindow.h"

namespace dt {

void ForceForeground(HWND window) {
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD ownThread = GetCurrentThreadId();
    AttachThreadInput(ownThread, foregroundThread, TRUE);
    SetForegroundWindow(window);
    AttachThreadInput(ownThread, foregroundThread, FALSE);
    BringWindowToTop(window);
}

}  // namespace dt
