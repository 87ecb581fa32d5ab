#pragma once
// The drive-list settings dialog of the XP defragmenter task, also used by
// the snap-in defragmenter task. It holds no task data: the task fills the
// list before ShowWindow and reads it after.
#include "tasks/DriveListForm.h"

namespace dt {

class frmDefragXP : public DriveListForm {
public:
    enum : int { IdLbl0 = 100, IdLstDrive };
    bool Load(HWND owner);
};

// The whole settings step of a task with only a drive selection: the dialog
// over owner, the selection taken back only after OK.
void EditDriveSelection(HWND owner, DriveSelection& selection);

}  // namespace dt
