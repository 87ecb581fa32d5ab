#include "mmcdefrag/basDusktender2000.h"

#include <commctrl.h>

#include <vector>

#include "core/AppLog.h"
#include "mmcdefrag/ToolAnswer.h"
#include "mmcdefrag/basSetForegroundWindow.h"
#include "platform/TextConv.h"

namespace dt {

HWND hWndMMCMain = nullptr;
HWND hWndDefragButton = nullptr;
HWND hWndDriveList = nullptr;

namespace {

constexpr const char* kToolTitle = "ディスク デフラグ ツール";

// The first direct child of parent (a top-level window for nullptr) with
// exactly this class and title; an empty title means a title of length 0.
HWND FindChild(HWND parent, const char* className, const char* title) {
    return FindWindowExW(parent, nullptr, Widen(className).c_str(), Widen(title).c_str());
}

HWND FindMainFrame() { return FindChild(nullptr, "MMCMainFrame", kToolTitle); }

// A left click at 0,0 of a push button's client area, posted.
void PostClick(HWND button) {
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageW(button, WM_LBUTTONUP, 0, 0);
}

std::string HandleText(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }

}  // namespace

bool GetDefragWindowHandles() {
    AddLog("デフラグ関連のウィンドウハンドルを取得");
    hWndMMCMain = hWndDefragButton = hWndDriveList = nullptr;
    // The snap-in's window chain, each step among the children of the one before.
    hWndMMCMain = FindMainFrame();
    HWND view = hWndMMCMain ? FindChild(hWndMMCMain, "MDIClient", "") : nullptr;
    if (view) view = FindChild(view, "MMCChildFrm", kToolTitle);
    if (view) view = FindChild(view, "AfxFrameOrView42u", "");
    if (view) view = FindChild(view, "AfxFrameOrView42u", "");
    if (view) view = FindChild(view, "ATL:723A6A38", kToolTitle);
    if (view) {
        hWndDefragButton = FindChild(view, "Button", "最適化");
        hWndDriveList = FindChild(view, "SysListView32", "DEFRAG_LISTVIEW");
    }
    AddLog("MMCメインフレーム:" + HandleText(hWndMMCMain));
    AddLog("最適化ボタン:" + HandleText(hWndDefragButton));
    AddLog("ドライブリストビュー:" + HandleText(hWndDriveList));
    return hWndMMCMain && hWndDefragButton && hWndDriveList;
}

bool IsDefragWindowOpen() { return FindMainFrame() != nullptr; }

bool CloseDefragWindow() {
    if (!hWndMMCMain) return false;
    ForceForeground(hWndMMCMain);
    PostMessageW(hWndMMCMain, WM_SYSKEYDOWN, VK_F4, 0x203D0001);
    PostMessageW(hWndMMCMain, WM_SYSKEYUP, VK_F4, static_cast<LPARAM>(0xE03D0001u));
    return true;
}

bool PushDefragButton() {
    if (!hWndDefragButton) return false;
    if (IsWindowActive(hWndDefragButton)) {
        ForceForeground(hWndMMCMain);
        // A push button clicks on the release of Space.
        PostMessageW(hWndDefragButton, WM_KEYDOWN, VK_SPACE, 1);
        PostMessageW(hWndDefragButton, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
    }
    return true;
}

bool IsWindowActive(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_DISABLED) == 0; }

bool SetWindowEnabledStyle(HWND window, bool enable) {
    LONG style = GetWindowLongA(window, GWL_STYLE) & ~static_cast<LONG>(WS_DISABLED);
    if (!enable) style |= WS_DISABLED;
    return SetStyleWithin(window, style, "リストビューの無効化");
}

bool CloseCompleteDialog() {
    HWND dialog = FindChild(nullptr, "#32770", "最適化が完了しました");
    if (!dialog) return false;
    AddLog("最適化完了ダイアログを確認");
    HWND button = FindChild(dialog, "Button", "閉じる");
    AddLog("閉じるボタンを押す");
    if (!button) return false;
    ForceForeground(button);
    PostClick(button);
    return true;
}

void ResetDefragWindows() {
    hWndMMCMain = hWndDefragButton = hWndDriveList = nullptr;
    EnumMode = 0;
    hWndEnumDialog = nullptr;
}

}  // namespace dt
