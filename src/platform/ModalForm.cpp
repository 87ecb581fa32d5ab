#include "platform/ModalForm.h"

#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/DisplayMetrics.h"
#include "platform/ScreenPlacement.h"
#include "platform/Twips.h"

namespace dt {

namespace {

HICON IconOf(HWND window, WPARAM size) {
    if (!window) return nullptr;
    if (const LRESULT icon = SendMessageW(window, WM_GETICON, size, 0)) return reinterpret_cast<HICON>(icon);
    return reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
}

}  // namespace

ModalForm::~ModalForm() { Destroy(); }

bool ModalForm::CreateForm(HWND owner, const FormDesign& design) {
    owner_ = owner;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const int dpi = Display().WindowDpi(owner);
    if (!CreateTopLevel(L"DusktenderForm", design.Caption, style, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT,
                        TwipsToPixels(design.WidthTwips, dpi), TwipsToPixels(design.HeightTwips, dpi), owner,
                        nullptr, nullptr))
        return false;
    if (!layout_.Create(Handle(), design.Controls, design.WidthTwips, design.HeightTwips)) return false;
    CentreOnOwner();
    // The owner's own images of each size.
    for (const WPARAM size : {ICON_BIG, ICON_SMALL})
        if (HICON icon = IconOf(owner, size)) SendMessageW(Handle(), WM_SETICON, size, reinterpret_cast<LPARAM>(icon));
    return true;
}

bool ModalForm::CreateForm(HWND owner, const FormDesign& design, const std::string& noteBelow) {
    constexpr int kMargin = 120, kLine = 255, kRow = 360;
    note_ = noteBelow;
    notedControls_.assign(design.Controls.begin(), design.Controls.end());
    notedControls_.push_back(ControlSpec{IdLblFormNote, L"STATIC", note_.c_str(), SS_LEFTNOWORDWRAP, 0,
                                         {kMargin, design.HeightTwips, design.WidthTwips - 2 * kMargin, kLine}});
    return CreateForm(owner, FormDesign{design.Caption, design.WidthTwips, design.HeightTwips + kRow, notedControls_});
}

// On the owner, within the owner's monitor (not clamped to the primary's
// corner when that monitor lies left of or above it).
void ModalForm::CentreOnOwner() {
    RECT self{}, around{};
    GetWindowRect(Handle(), &self);
    if (!owner_ || !GetWindowRect(owner_, &around))
        around = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    int32_t x = 0, y = 0;
    dt::CentreOnOwner({around.left, around.top, around.right - around.left, around.bottom - around.top},
                  self.right - self.left, self.bottom - self.top, Display().WorkAreas(), x, y);
    SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ModalForm::ShowModal() {
    if (!Handle() || running_) return;
    running_ = true;
    ended_ = false;
    const bool ownerWasEnabled = owner_ && IsWindowEnabled(owner_);
    if (ownerWasEnabled) {
        // Disabling the owner may take the focus from its control: note it first.
        if (WindowBase* form = WindowBase::FromHandle(owner_)) form->RememberFocus();
        EnableWindow(owner_, FALSE);
    }
    ::ShowWindow(Handle(), SW_SHOW);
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
    // The owner is enabled before this window hides, so that activation goes back to it.
    if (ownerWasEnabled) EnableWindow(owner_, TRUE);
    if (Handle()) ::ShowWindow(Handle(), SW_HIDE);
    if (owner_) SetActiveWindow(owner_);
    running_ = false;
}

bool ModalForm::ShowAccepted() {
    accepted_ = false;
    ShowModal();
    return accepted_;
}

void ModalForm::EndModal() { ended_ = true; }

void ModalForm::OnCommand(int id, int code) {
    switch (id) {
    case IDOK:
        if (!CanAccept()) return;
        accepted_ = true;
        EndModal();
        return;
    case IDCANCEL:  // the button, Escape and the close box
        EndModal();
        return;
    default:
        OnControl(id, code);
    }
}

void ModalForm::Warn(const std::string& text) {
    MessageBoxW(Handle(), Widen(text).c_str(), Widen(GetWindowTextUtf8(Handle())).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
}

LRESULT ModalForm::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE:
        OnCommand(IDCANCEL, BN_CLICKED);
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WmDpiChanged:
        layout_.OnDpiChanged(wParam, lParam);
        OnRelayout();
        return 0;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace dt
