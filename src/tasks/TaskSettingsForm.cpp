#include "tasks/TaskSettingsForm.h"

#include "platform/TextConv.h"

namespace dt {

bool TaskSettingsForm::ShowWindow() {
    cancelled_ = true;
    ShowModal();
    return !cancelled_;
}

void TaskSettingsForm::Warn(const std::string& text) {
    MessageBoxW(Handle(), Widen(text).c_str(), Widen(GetWindowTextUtf8(Handle())).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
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
