#pragma once
// The drive-list settings dialog of the XP defragmenter task, also used by
// the snap-in defragmenter task. It holds no task data: the task fills the
// list before ShowWindow and reads it after.
#include "tasks/DriveListForm.h"

namespace dt {

class frmDefragXP : public DriveListForm {
public:
    enum : int { IdLbl0 = 100, IdLstDrive };
    // helpPage: the page of the task it edits, for F1.
    bool Load(HWND owner, const char* helpPage = "builtin.htm#defragxp");
    const char* HelpPage() const override { return helpPage_; }

private:
    const char* helpPage_ = "builtin.htm#defragxp";
};

// The whole settings step of a task with only a drive selection: the dialog
// over owner, the selection taken back only after OK.
// helpPage: the task's page of the help.
void EditDriveSelection(HWND owner, DriveSelection& selection, const char* helpPage);

}  // namespace dt
