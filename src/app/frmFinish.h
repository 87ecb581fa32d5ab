#pragma once
// The finish-action dialog: which action ends the run and whether it is forced.
#include "app/FinishActionRules.h"
#include "platform/ModalForm.h"

namespace dt {

class frmFinish : public ModalForm {
public:
    enum : int { IdOptAction0 = 300, IdChkForce = 310, IdCmdNotice = 311 };  // options 300..304

    // Loads the dialog from a choice (an action outside 0 to 4 shows shutdown).
    bool Load(HWND owner, const FinishChoice& choice);
    // What the dialog shows now.
    FinishChoice Choice() const;

protected:
    void OnControl(int id, int code) override;

private:
    void Choose(int action);
    int chosen_ = 0;
};

// Opens the dialog modally over owner, loaded from choice; true, with the
// user's choice in it, only when it was left with OK.
bool ShowFinishDialog(HWND owner, FinishChoice& choice);

}  // namespace dt
