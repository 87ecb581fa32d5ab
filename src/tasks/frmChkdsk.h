#pragma once
// Settings dialog of the CHKDSK task: drives, repair, and the answer to
// CHKDSK's question.
#include "tasks/DriveListForm.h"

namespace dt {

class frmChkdsk : public DriveListForm {
public:
    const char* HelpPage() const override { return "builtin.htm#chkdsk"; }
    enum : int { IdLbl0 = 100, IdLstDrive, IdChkAuto, IdChkReCheck };
    bool Load(HWND owner);
};

}  // namespace dt
