#include "platform/WindowBase.h"

#include <vector>

#include "platform/HelpViewer.h"
#include "platform/TextConv.h"

namespace dt {

WindowBase::~WindowBase() { Destroy(); }

// The object still sees the window's last messages (WM_DESTROY); the
// procedure lets go of it at WM_NCDESTROY.
void WindowBase::Destroy() {
    if (hwnd_ && !DestroyWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
    }
}

WindowBase* WindowBase::FromHandle(HWND hwnd) {
    // Only windows of our own procedure carry an object in their user data.
    if (!hwnd || GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(StaticProc)) return nullptr;
    return reinterpret_cast<WindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool WindowBase::IsForm() const {
    return hwnd_ && (GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

bool WindowBase::PreTranslateMessage(MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
        if (const char* page = HelpPage()) {
            Help().Open(hwnd_, page);
            return true;
        }
    }
    return IsForm() && IsDialogMessageW(hwnd_, &msg);
}

void WindowBase::RememberFocus() {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
}

void WindowBase::RestoreFocus() {
    HWND target = lastFocus_ && IsChild(hwnd_, lastFocus_) && IsWindowEnabled(lastFocus_) &&
                          IsWindowVisible(lastFocus_)
                      ? lastFocus_
                      : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (target) SetFocus(target);
}

bool WindowBase::CreateTopLevel(const wchar_t* className, const std::string& caption, DWORD style,
                                DWORD exStyle, int clientWidth, int clientHeight, HWND owner, HMENU menu,
                                HICON icon) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    if (!GetClassInfoExW(instance, className, &wc)) {
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = StaticProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = className;
        wc.hIcon = icon;
        if (!RegisterClassExW(&wc)) return false;
    }
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, menu != nullptr, exStyle);
    CreateWindowExW(exStyle, className, Widen(caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                    outer.right - outer.left, outer.bottom - outer.top, owner, menu, instance, this);
    if (!hwnd_) {
        if (menu) DestroyMenu(menu);  // a menu is the window's only once it is created
        return false;
    }
    if (icon) {
        // Also on the window itself: dialogs take their owner's icon with WM_GETICON.
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    if (menu) {
        // A long menu bar can wrap onto a second line: grow to keep the client size.
        RECT client{};
        GetClientRect(hwnd_, &client);
        if (client.bottom < clientHeight) {
            RECT now{};
            GetWindowRect(hwnd_, &now);
            SetWindowPos(hwnd_, nullptr, 0, 0, now.right - now.left, now.bottom - now.top + clientHeight - client.bottom,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return true;
}

LRESULT WindowBase::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return Default(msg, wParam, lParam);
}

LRESULT CALLBACK WindowBase::StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowBase* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    try {
        if (msg == WM_ACTIVATE && self->IsForm()) {
            // As a dialog: the form, not the frame, keeps the focus.
            if (LOWORD(wParam) == WA_INACTIVE)
                self->RememberFocus();
            else if (!HIWORD(wParam))  // not while minimised
                self->RestoreFocus();
            return 0;
        }
        const LRESULT result = self->OnMessage(msg, wParam, lParam);
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
        }
        return result;
    } catch (...) {
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void SetWindowTextUtf8(HWND hwnd, const std::string& text) { SetWindowTextW(hwnd, Widen(text).c_str()); }

std::string GetWindowTextUtf8(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(hwnd, buffer.data(), n + 1);
    return Narrow(buffer.data());
}

}  // namespace dt
