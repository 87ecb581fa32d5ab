#include "ModalForm.h"

#include "MessagePump.h"
#include "Twips.h"

namespace dt {

bool ModalForm::CreateForm(HWND owner, const std::string& caption, int widthTwips, int heightTwips) {
    owner_ = owner;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    if (!CreateTopLevel(L"DusktenderForm", caption, style, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                        TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips), owner, nullptr, nullptr))
        return false;
    // Centred on the owner (or the screen without one).
    RECT self{}, around{};
    GetWindowRect(Handle(), &self);
    if (!owner || !GetWindowRect(owner, &around))
        around = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int w = self.right - self.left, h = self.bottom - self.top;
    int x = around.left + ((around.right - around.left) - w) / 2;
    int y = around.top + ((around.bottom - around.top) - h) / 2;
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (owner) {
        // The owner's icon.
        const LRESULT icon = SendMessageW(owner, WM_GETICON, ICON_BIG, 0);
        if (icon) SendMessageW(Handle(), WM_SETICON, ICON_BIG, icon);
    }
    return true;
}

HWND ModalForm::AddControl(const wchar_t* className, const std::string& caption, DWORD style, int id,
                           int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    return CreateChildAt(Handle(), className, caption, style, id,
                         TwipsRect{leftTwips, topTwips, widthTwips, heightTwips});
}

void ModalForm::ShowModal() {
    if (!Handle() || running_) return;
    running_ = true;
    ended_ = false;
    const bool ownerWasEnabled = owner_ && IsWindowEnabled(owner_);
    if (ownerWasEnabled) EnableWindow(owner_, FALSE);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    MSG msg;
    while (!ended_ && Handle()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // leave the quit to the outer loop
            break;
        }
        DispatchMessageOf(msg);
    }
    if (ownerWasEnabled) EnableWindow(owner_, TRUE);
    if (Handle()) ShowWindow(Handle(), SW_HIDE);
    if (owner_) SetActiveWindow(owner_);
    running_ = false;
}

void ModalForm::EndModal() { ended_ = true; }

LRESULT ModalForm::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    }
    return Default(msg, wParam, lParam);
}

}  // namespace dt
