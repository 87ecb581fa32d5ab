#pragma once
// A window shown modally over its owner, as a form of the program: the owner
// is disabled while it is open, Tab/Enter/Escape work as in a dialog (a button
// with id IDOK is the default button, IDCANCEL the cancel button), and
// ShowModal returns when EndModal is called or the window is closed.
#include "WindowBase.h"

namespace dt {

class ModalForm : public WindowBase {
public:
    // Creates the window (fixed dialog frame, no minimise/maximise box, not
    // in the taskbar) with the designed outer size in twips, centred on owner.
    bool CreateForm(HWND owner, const std::string& caption, int widthTwips, int heightTwips);
    // Runs the modal loop; the window is hidden, not destroyed, afterwards.
    void ShowModal();
    void EndModal();
    bool IsShownModal() const { return running_; }

    // Adds a child control at a place given in twips.
    HWND AddControl(const wchar_t* className, const std::string& caption, DWORD style, int id,
                    int leftTwips, int topTwips, int widthTwips, int heightTwips);

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // WM_COMMAND from a control or IDOK/IDCANCEL from the keyboard.
    virtual void OnCommand(int id, int code) { (void)id; (void)code; }
    // The frame's close box; by default the same as Cancel.
    virtual void OnClose() { OnCommand(IDCANCEL, BN_CLICKED); }

    HWND Owner() const { return owner_; }

private:
    HWND owner_ = nullptr;
    bool running_ = false;
    bool ended_ = false;
};

}  // namespace dt
