#pragma once
// The finish-action dialog: which action ends the run, whether it is forced
// and how many seconds the countdown before it gives.
#include "app/FinishActionRules.h"
#include "platform/ModalForm.h"

namespace dt {

class frmFinish : public ModalForm {
public:
    const char* HelpPage() const override { return "finish.htm"; }
    enum : int {
        IdOptAction0 = 300,  // options 300..304
        IdChkForce = 310,
        IdCmdNotice = 311,
        IdLblCountdown = 312,
        IdTxtCountdown = 313,
        IdLblSeconds = 314,
    };

    // What a policy sets: shown, greyed, with the form's note under it.
    struct Fixed {
        bool Action = false, Force = false, Countdown = false;
        bool Any() const { return Action || Force || Countdown; }
    };
    // Loads the dialog from a choice (an action outside 0 to 4 shows shutdown).
    bool Load(HWND owner, const FinishChoice& choice, const Fixed& fixed);
    bool Load(HWND owner, const FinishChoice& choice) { return Load(owner, choice, Fixed()); }
    // What the dialog shows now.
    FinishChoice Choice() const;

protected:
    void OnControl(int id, int code) override;
    // The seconds must be a whole number from 0 to MaxFinishCountdown.
    bool CanAccept() override;
    // Through the system's message seam, as the settings dialogs' refusals.
    void Warn(const std::string& text) override;

private:
    void Choose(int action);
    Fixed fixed_;
    int chosen_ = 0;
    int32_t countdown_ = 0;  // as loaded: kept when the action does not use it
};

// Opens the dialog modally over owner, loaded from choice; true, with the
// user's choice in it, only when it was left with OK.
bool ShowFinishDialog(HWND owner, FinishChoice& choice);

}  // namespace dt
