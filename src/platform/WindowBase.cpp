#include "WindowBase.h"

#include <vector>

#include "TextConv.h"

namespace dt {

WindowBase::~WindowBase() { Destroy(); }

void WindowBase::Destroy() {
    if (hwnd_) {
        HWND h = hwnd_;
        SetWindowLongPtrW(h, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        DestroyWindow(h);
    }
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
    if (hwnd_ && menu) {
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
    return hwnd_ != nullptr;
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

HWND CreateChild(HWND parent, const wchar_t* className, const std::string& caption, DWORD style,
                 int id, int x, int y, int width, int height) {
    HWND child = CreateWindowExW(0, className, Widen(caption).c_str(), WS_CHILD | WS_VISIBLE | style, x,
                                 y, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont()), FALSE);
    return child;
}

HWND CreateChildAt(HWND parent, const wchar_t* className, const std::string& caption, DWORD style,
                   int id, const TwipsRect& place) {
    return CreateChild(parent, className, caption, style, id, TwipsToPixelsX(place.Left),
                       TwipsToPixelsY(place.Top), TwipsToPixelsX(place.Width), TwipsToPixelsY(place.Height));
}

void SetWindowTextUtf8(HWND hwnd, const std::string& text) { SetWindowTextW(hwnd, Widen(text).c_str()); }

std::string GetWindowTextUtf8(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(hwnd, buffer.data(), n + 1);
    return Narrow(buffer.data());
}

HFONT DefaultGuiFont() {
    // The dialog font of the system (Japanese UI font on a Japanese system).
    static HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            return CreateFontIndirectW(&metrics.lfMessageFont);
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

}  // namespace dt
