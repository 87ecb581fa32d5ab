#pragma once
// The finish-action dialog: which action ends the run and whether it is forced.
#include "platform/ModalForm.h"

namespace dt {

class frmFinish : public ModalForm {
public:
    enum : int { IdOptAction0 = 300, IdChkForce = 310, IdCmdNotice = 311 };  // options 300..304

    // Loads the dialog from FinishAction and Force.
    bool Load(HWND owner);
    int ChosenAction() const { return chosen_; }

protected:
    void OnCommand(int id, int code) override;

private:
    void Choose(int action);
    int chosen_ = 0;
};

// Opens the dialog modally; OK stores the choice in FinishAction and Force.
void ShowFinishDialog(HWND owner);

}  // namespace dt
