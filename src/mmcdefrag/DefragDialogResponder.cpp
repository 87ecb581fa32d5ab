// The dialog auto-responder of the snap-in defragmenter's automation: the
// tool's questions are top-level dialogs titled like the tool, their
// message a static text; each is looked up in a fixed table and the named
// button clicked.
#include <vector>

#include "core/AppLog.h"
#include "mmcdefrag/DefragMMCRules.h"
#include "mmcdefrag/basDusktender2000.h"
#include "mmcdefrag/basSetForegroundWindow.h"
#include "platform/CallbackBoundary.h"
#include "platform/TextConv.h"
#include "platform/WindowBase.h"

namespace dt {

LONG EnumMode = 0;
HWND hWndEnumDialog = nullptr;

namespace {

// Class and title through the wide API, as the program's text.
bool ReadClassName(HWND window, std::string& name) {
    wchar_t buffer[256] = {};
    if (GetClassNameW(window, buffer, 256) == 0) return false;
    name = Narrow(buffer);
    return true;
}

}  // namespace

BOOL CALLBACK DefragWndEnumProc(HWND window, LPARAM) {
    // A window that cannot be looked at is passed over: every walk visits all windows.
    RanWithoutException([window] {
        std::string className;
        // A window gone meanwhile has no class to read.
        if (!ReadClassName(window, className)) return;
        const std::string title = GetWindowTextUtf8(window);
        if (EnumMode == 1 && className == "Static") AnswerDefragDialog(hWndEnumDialog, title);
        if (EnumMode == 0 && className == "#32770" && title == "ディスク デフラグ ツール") {
            AddLog("ダイアログ確認");
            EnumDialogControls(window);
        }
    });
    return TRUE;
}

void EnumDialogControls(HWND dialog) {
    if (!dialog) return;
    const LONG savedMode = EnumMode;
    EnumMode = 1;
    hWndEnumDialog = dialog;
    EnumChildWindows(dialog, DefragWndEnumProc, 0);
    hWndEnumDialog = nullptr;
    EnumMode = savedMode;
}

void AnswerDefragDialog(HWND dialog, const std::string& text) {
    const std::optional<DialogAnswer> answer = AnswerFor(text);
    if (!answer) {
        AddLog(kNoAnswerLine);
        return;
    }
    AddLog(answer->LogLine);
    PushDialogButton(dialog, answer->Caption);
}

void PushDialogButton(HWND dialog, const std::string& caption) {
    if (!dialog) return;
    ForceForeground(dialog);
    HWND button = FindWindowExW(dialog, nullptr, L"Button", Widen(caption).c_str());
    if (!button) return;
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageW(button, WM_LBUTTONUP, 0, 0);
}

}  // namespace dt
