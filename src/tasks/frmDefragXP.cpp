#include "tasks/frmDefragXP.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order.
const ControlSpec kControls[] = {
    {frmDefragXP::IdLbl0, L"STATIC", "対象ドライブ(&D)", SS_LEFT, 0, {120, 120, 1800, 255}},
    {frmDefragXP::IdLstDrive, L"LISTBOX", "", CheckListBox::Style, 0, {120, 360, 3375, 1935}},
    OkButtonAt({960, 2415, 1215, 375}),
    CancelButtonAt({2280, 2415, 1215, 375}),
};
const FormDesign kDesign{"デフラグの設定", 3615, 2910, kControls};

}  // namespace

bool frmDefragXP::Load(HWND owner, const char* helpPage) {
    helpPage_ = helpPage;
    return CreateDriveForm(owner, kDesign, IdLstDrive);
}

void EditDriveSelection(HWND owner, DriveSelection& selection, const char* helpPage) {
    frmDefragXP dialog;
    if (!dialog.Load(owner, helpPage)) return;
    dialog.ShowDrives(selection);
    if (dialog.ShowWindow()) dialog.TakeDrives(selection);
}

}  // namespace dt
