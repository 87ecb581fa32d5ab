#include "TaskSettingsForm.h"

namespace dt {

bool TaskSettingsForm::ShowWindow() {
    cancelled_ = true;
    ShowModal();
    return !cancelled_;
}

void TaskSettingsForm::AddOkCancelButtons(int okLeft, int cancelLeft, int top, int width, int height) {
    AddControl(L"BUTTON", "&OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IdCmdOK, okLeft, top, width, height);
    AddControl(L"BUTTON", "キャンセル", WS_TABSTOP | BS_PUSHBUTTON, IdCmdCancel, cancelLeft, top, width,
               height);
}

void TaskSettingsForm::OnCommand(int id, int code) {
    switch (id) {
    case IdCmdOK:
        if (!CanAccept()) return;
        cancelled_ = false;
        EndModal();
        return;
    case IdCmdCancel:  // the button, Escape and the close box
        EndModal();
        return;
    default:
        OnControl(id, code);
    }
}

}  // namespace dt
