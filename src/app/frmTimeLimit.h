#pragma once
// The time-limit dialog: how many minutes one started tool may run before it
// is ended, and how many the whole run may take (0 for no limit).
#include <string>

#include "platform/ModalForm.h"

namespace dt {

class frmTimeLimit : public ModalForm {
public:
    const char* HelpPage() const override { return "options.htm#timelimit"; }
    enum : int { IdLblMinutes = 100, IdTxtMinutes, IdLblRunMinutes, IdTxtRunMinutes };

    // What a policy sets: shown, greyed, with the form's note under it.
    struct Fixed {
        bool TaskMinutes = false, RunMinutes = false;
    };
    // Creates the (hidden) dialog with its controls, centred on owner.
    bool Load(HWND owner, const Fixed& fixed);
    bool Load(HWND owner) { return Load(owner, Fixed()); }

    std::string MinutesText() const { return GetWindowTextUtf8(Control(IdTxtMinutes)); }
    void MinutesText(const std::string& text);
    std::string RunMinutesText() const { return GetWindowTextUtf8(Control(IdTxtRunMinutes)); }
    void RunMinutesText(const std::string& text) { SetWindowTextUtf8(Control(IdTxtRunMinutes), text); }

protected:
    bool CanAccept() override;
    // Through the system's message seam, as the settings dialogs' refusals.
    void Warn(const std::string& text) override;
};

// TaskTimeLimit and RunTimeLimit, in minutes.
struct TimeLimits {
    int TaskMinutes = 0;
    int RunMinutes = 0;
};
// Shows the dialog over owner with the minutes given; true, with the minutes
// typed, only when the user left it with OK.
bool ShowTimeLimitDialog(HWND owner, TimeLimits& limits);

}  // namespace dt
