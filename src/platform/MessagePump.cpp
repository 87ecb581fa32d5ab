#include "MessagePump.h"

namespace dt {

void DispatchMessageOf(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // Forms of the program carry WS_EX_CONTROLPARENT; other windows (the log
    // window, message boxes with their own loops) are left as they are.
    if (root && (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageW(root, &msg))
        return;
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

}  // namespace dt
