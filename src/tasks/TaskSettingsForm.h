#pragma once
// The protocol every settings dialog of a task follows: ShowWindow shows it
// modally and says whether the user left it with OK; Cancel, Escape and the
// close box leave the task as it was. A dialog is its control table (ending
// with OkButtonAt and CancelButtonAt) and two overrides: CanAccept, which
// checks the fields before OK closes it, and OnControl, for its own controls.
#include <string>

#include "platform/ModalForm.h"

namespace dt {

class TaskSettingsForm : public ModalForm {
public:
    enum { IdCmdOK = IDOK, IdCmdCancel = IDCANCEL };

    // True only when the dialog was closed with OK. The dialog is hidden, not
    // destroyed, afterwards. (Inside derived classes this name hides the
    // Win32 function: call ::ShowWindow for that.)
    bool ShowWindow();

protected:
    // Called before OK accepts the dialog; false keeps it open (after Warn).
    virtual bool CanAccept() { return true; }
    // Commands of the dialog's own controls.
    virtual void OnControl(int id, int code) { (void)id; (void)code; }
    // A refusal of OK: a message box with the warning icon and the dialog's
    // caption as its title.
    virtual void Warn(const std::string& text);

    void OnCommand(int id, int code) final;

private:
    bool cancelled_ = true;
};

}  // namespace dt
