#include "tasks/basChkdsk.h"

#include <vector>

#include "core/basApps.h"
#include "platform/CallbackBoundary.h"
#include "platform/TextConv.h"
#include "platform/WindowBase.h"
#include "platform/ValueText.h"
#include "tasks/ToolCommandLines.h"

namespace dt {

HWND ChkdskConsoleWnd = nullptr;
bool ChkdskTimerBusy = false;
ThreadTimer ChkdskTimer;

namespace {

// The task's current answer, through its place in the task list.
bool ReCheckSetting() {
    if (ChkdskIndex < 0 || ChkdskIndex > TaskListUpper()) return true;
    return TextToBool(TaskLists[static_cast<size_t>(ChkdskIndex)].Settings("ReCheck"), true);
}

void PostKey(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 0x00000001);
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

}  // namespace

void StartChkdskTimer() { ChkdskTimer.Start(1000, ChkdskTimerProc); }

void StopChkdskTimer() { ChkdskTimer.Stop(); }

// A late tick of a stopped timer and a tick inside the procedure's own work
// are turned away. A failed tick changes nothing: the next one tries again.
void CALLBACK ChkdskTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!ChkdskTimer.Running() || timerId != ChkdskTimer.Id()) return;
    const BusyGuard guard(ChkdskTimerBusy);
    if (!guard.Entered()) return;
    RanWithoutException([] {
        // The top-level windows (walking the desktop's children finds none under Wine).
        EnumWindows(ChkdskConsoleEnumProc, 0);
        if (!ChkdskConsoleWnd) return;
        // Posted, not sent: the tick never waits for the console.
        PostKey(ChkdskConsoleWnd, ChkdskAnswerKey(ReCheckSetting()));
        PostKey(ChkdskConsoleWnd, VK_RETURN);
    });
}

BOOL CALLBACK ChkdskConsoleEnumProc(HWND window, LPARAM) {
    ChkdskConsoleWnd = nullptr;
    if (!window) return FALSE;
    // A window whose texts cannot be read is passed over.
    return ResultOrFallback(TRUE, [window] {
        // Compared through the wide API: the title holds a path in any language.
        wchar_t className[256] = {};
        GetClassNameW(window, className, 256);
        if (IsChkdskConsole(Narrow(className), GetWindowTextUtf8(window))) {
            ChkdskConsoleWnd = window;
            return FALSE;
        }
        return TRUE;
    });
}

void ResetChkdsk() {
    ChkdskTimer.Stop();
    ChkdskConsoleWnd = nullptr;
    ChkdskTimerBusy = false;
}

}  // namespace dt
