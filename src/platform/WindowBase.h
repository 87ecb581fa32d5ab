#pragma once
// Base of every window of the program: one object per window, recovered by a
// shared static procedure, messages forwarded to OnMessage. No exception
// leaves the procedure.
//
// A form (a window with WS_EX_CONTROLPARENT) keeps its keyboard focus as a
// dialog does: the control that had the focus gets it back when the form is
// active again (after a message box or a dialog it opened), at first the
// form's first tab stop.
#include <windows.h>

#include <string>

namespace dt {

class WindowBase {
public:
    WindowBase() = default;
    // A derived window calls Destroy() in its own destructor, while its
    // members (controls that subclass its children) still live.
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND Handle() const { return hwnd_; }
    void Destroy();

    // The object of one of the program's windows; nullptr for any other window.
    static WindowBase* FromHandle(HWND hwnd);

    // Called by every message loop of the program for the messages of this
    // top-level window and its children, before they are translated and
    // dispatched; true when the message has been handled. By default F1
    // opens the help at the window's page, and a form takes its dialog keys
    // (Tab, Enter, Escape, mnemonics) here.
    virtual bool PreTranslateMessage(MSG& msg);
    // The help page of this window, for F1 ("finish.htm#countdown"); none by default.
    virtual const char* HelpPage() const { return nullptr; }

    // Notes which control has the focus, for when the form is active again.
    // Called at deactivation; call it before disabling the form yourself.
    void RememberFocus();
    // Gives the focus back to that control (the first tab stop when it is
    // gone, hidden or disabled). Called at activation.
    void RestoreFocus();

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
    bool IsForm() const;

private:
    static LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    HWND lastFocus_ = nullptr;
};

void SetWindowTextUtf8(HWND hwnd, const std::string& text);
std::string GetWindowTextUtf8(HWND hwnd);

}  // namespace dt
