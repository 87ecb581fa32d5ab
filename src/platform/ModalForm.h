#pragma once
// A window shown modally over its owner, as a form of the program: the owner
// is disabled while it is open, Tab/Enter/Escape work as in a dialog (a button
// with id IDOK is the default button, IDCANCEL the cancel button), and
// ShowModal returns when EndModal is called or the window is closed.
//
// Every form follows one protocol: ShowAccepted says whether the user left
// it with OK; OK first asks CanAccept (which warns and keeps the form open
// when a field is wrong); Cancel, Escape and the close box take nothing
// back from the form. A form's own controls reach OnControl.
#include <span>
#include <string>
#include <vector>

#include "platform/ControlTable.h"
#include "platform/FormLayout.h"
#include "platform/WindowBase.h"

namespace dt {

// A form as designed: caption, client size in twips, controls in tab order.
struct FormDesign {
    const char* Caption;
    int WidthTwips, HeightTwips;
    std::span<const ControlSpec> Controls;
};

class ModalForm : public WindowBase {
public:
    ~ModalForm() override;
    // Creates the hidden window (fixed dialog frame, no minimise/maximise
    // box, not in the taskbar, the owner's icon) with its controls, centred
    // on owner.
    bool CreateForm(HWND owner, const FormDesign& design);
    // The same, with a line of text under the designed controls (the form
    // grows by it): what the user should know about the whole form.
    bool CreateForm(HWND owner, const FormDesign& design, const std::string& noteBelow);
    enum : int { IdLblFormNote = 0x7F0 };
    // Runs the modal loop; the window is hidden, not destroyed, afterwards.
    void ShowModal();
    // Runs the modal loop; true only when the form was left with OK.
    bool ShowAccepted();
    void EndModal();
    bool IsShownModal() const { return running_; }
    HWND Control(int id) const { return GetDlgItem(Handle(), id); }
    const FormLayout& Layout() const { return layout_; }
    // Check boxes and option buttons.
    bool Checked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
    void Check(int id, bool checked) { CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED); }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Called before OK accepts the form; false keeps it open (after Warn).
    virtual bool CanAccept() { return true; }
    // Commands of the form's own controls (not OK or Cancel).
    virtual void OnControl(int id, int code) { (void)id; (void)code; }
    // A refusal of OK: a message box with the warning icon and the form's
    // caption as its title.
    virtual void Warn(const std::string& text);

    HWND Owner() const { return owner_; }
    // After the form has been laid out again for another DPI: what the form
    // sized or made itself (labels fitted to their text, a list's columns).
    virtual void OnRelayout() {}

private:
    // WM_COMMAND from a control, or IDOK/IDCANCEL from the keyboard or the close box.
    void OnCommand(int id, int code);
    void CentreOnOwner();
    FormLayout layout_;
    std::vector<ControlSpec> notedControls_;  // the design with its note: the layout keeps a view of it
    std::string note_;
    HWND owner_ = nullptr;
    bool running_ = false;
    bool ended_ = false;
    bool accepted_ = false;
};

}  // namespace dt
