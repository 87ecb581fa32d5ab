#pragma once
// Base of every window of the program: one object per window, recovered by a
// shared static procedure, messages forwarded to OnMessage. No exception
// leaves the procedure.
#include <windows.h>

#include <string>

#include "Twips.h"

namespace dt {

class WindowBase {
public:
    WindowBase() = default;
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND Handle() const { return hwnd_; }
    void Destroy();

protected:
    // Registers the class on first use and creates the window with this object.
    // clientWidth/clientHeight: the designed size, which is the client area's.
    bool CreateTopLevel(const wchar_t* className, const std::string& caption, DWORD style,
                        DWORD exStyle, int clientWidth, int clientHeight, HWND owner, HMENU menu,
                        HICON icon);
    virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hwnd_, msg, wParam, lParam);
    }

private:
    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

// Child controls, placed in pixels or at a designed place in twips.
HWND CreateChild(HWND parent, const wchar_t* className, const std::string& caption, DWORD style,
                 int id, int x, int y, int width, int height);
HWND CreateChildAt(HWND parent, const wchar_t* className, const std::string& caption, DWORD style,
                   int id, const TwipsRect& place);
void SetWindowTextUtf8(HWND hwnd, const std::string& text);
std::string GetWindowTextUtf8(HWND hwnd);
HFONT DefaultGuiFont();

}  // namespace dt
