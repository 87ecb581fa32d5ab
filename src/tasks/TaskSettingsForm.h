#pragma once
// The protocol every settings dialog of a built-in task follows: ShowWindow
// shows it modally and says whether the user left it with OK; Cancel, Escape
// and the close box leave the task as it was.
#include "../platform/ModalForm.h"

namespace dt {

class TaskSettingsForm : public ModalForm {
public:
    enum { IdCmdOK = IDOK, IdCmdCancel = IDCANCEL };

    // True only when the dialog was closed with OK. The dialog is hidden, not
    // destroyed, afterwards. (Inside derived classes this name hides the
    // Win32 function: call ::ShowWindow for that.)
    bool ShowWindow();

protected:
    // cmdOK "&OK" (the default button) and cmdCancel "キャンセル", placed in twips.
    void AddOkCancelButtons(int okLeft, int cancelLeft, int top, int width, int height);

    // Called before OK accepts the dialog; false keeps it open (a dialog that
    // checks its fields shows its own message first).
    virtual bool CanAccept() { return true; }
    // Commands of the dialog's own controls.
    virtual void OnControl(int id, int code) { (void)id; (void)code; }

    void OnCommand(int id, int code) final;

private:
    bool cancelled_ = true;
};

}  // namespace dt
