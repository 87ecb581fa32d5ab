#pragma once
// A task settings dialog with a drive list (lstDrive, a check box per drive):
// the task fills it from its drive selection before ShowWindow and takes it
// back after OK.
#include "platform/CheckListBox.h"
#include "tasks/DriveSelection.h"
#include "tasks/TaskSettingsForm.h"

namespace dt {

class DriveListForm : public TaskSettingsForm {
public:
    ~DriveListForm() override;
    void ShowDrives(DriveSelection& selection) { FillDriveList(lstDrive_, selection); }
    void TakeDrives(DriveSelection& selection) const { TakeDriveList(lstDrive_, selection); }
    CheckListBox& DriveList() { return lstDrive_; }

protected:
    // The design's list box with id listId becomes the drive list.
    bool CreateDriveForm(HWND owner, const FormDesign& design, int listId);
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CheckListBox lstDrive_;
};

}  // namespace dt
