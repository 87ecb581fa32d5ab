#pragma once
// The question before a run that lacks an administrator's rights some of
// its ticked tasks need: restart as an administrator (the same run starts
// there), run as it is, or not run.
#include <string>
#include <vector>

#include "app/RightsRules.h"
#include "platform/ModalForm.h"

namespace dt {

class frmRights : public ModalForm {
public:
    const char* HelpPage() const override { return "rights.htm"; }
    enum : int { IdLblMessage = 100, IdCmdRunAsItIs };

    // Creates the (hidden) dialog naming the tasks, centred on owner.
    bool Load(HWND owner, const std::vector<std::string>& taskNames);
    RightsAnswer Answer() const { return answer_; }

protected:
    void OnControl(int id, int code) override;

private:
    RightsAnswer answer_ = RightsAnswer::Cancel;
};

// Asks over owner; キャンセル, Escape and the close box answer Cancel.
RightsAnswer AskRunWithoutRights(HWND owner, const std::vector<std::string>& taskNames);

}  // namespace dt
