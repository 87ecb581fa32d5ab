#pragma once
// A task's settings dialog: a ModalForm (its OK/Cancel protocol, CanAccept
// and OnControl) whose refusals go through the system's message seam, so
// that tests see them. ShowWindow is true only when it was left with OK.
#include <string>

#include "platform/ModalForm.h"

namespace dt {

class TaskSettingsForm : public ModalForm {
public:
    enum { IdCmdOK = IDOK, IdCmdCancel = IDCANCEL };

    // True only when the dialog was closed with OK. The dialog is hidden, not
    // destroyed, afterwards. (Inside derived classes this name hides the
    // Win32 function: call ::ShowWindow for that.)
    bool ShowWindow() { return ShowAccepted(); }

protected:
    void Warn(const std::string& text) override;
};

}  // namespace dt
