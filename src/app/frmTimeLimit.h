#pragma once
// The time-limit dialog: how many minutes one started tool may run before it
// is ended (0 for no limit).
#include <string>

#include "platform/ModalForm.h"

namespace dt {

class frmTimeLimit : public ModalForm {
public:
    enum : int { IdLblMinutes = 100, IdTxtMinutes };

    // Creates the (hidden) dialog with its controls, centred on owner.
    bool Load(HWND owner);

    std::string MinutesText() const { return GetWindowTextUtf8(Control(IdTxtMinutes)); }
    void MinutesText(const std::string& text);

protected:
    bool CanAccept() override;
    // Through the system's message seam, as the settings dialogs' refusals.
    void Warn(const std::string& text) override;
};

// Shows the dialog over owner with the minutes given; true, with the minutes
// typed, only when the user left it with OK.
bool ShowTimeLimitDialog(HWND owner, int& minutes);

}  // namespace dt
