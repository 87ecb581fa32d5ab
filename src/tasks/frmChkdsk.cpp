#include "tasks/frmChkdsk.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order.
const ControlSpec kControls[] = {
    {frmChkdsk::IdLbl0, L"STATIC", "対象ドライブ(&D)", SS_LEFT, 0, {120, 120, 1800, 255}},
    {frmChkdsk::IdLstDrive, L"LISTBOX", "", CheckListBox::Style, 0, {120, 360, 3615, 1815}},
    {frmChkdsk::IdChkAuto, L"BUTTON", "自動的にエラーを修復(&A)", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {120, 2280, 3615, 270}},
    {frmChkdsk::IdChkReCheck, L"BUTTON", "未検査分は次回起動時に行う(&R)", BS_AUTOCHECKBOX | WS_TABSTOP, 0,
     {120, 2580, 3615, 270}},
    OkButtonAt({1200, 3000, 1215, 375}),
    CancelButtonAt({2520, 3000, 1215, 375}),
};
const FormDesign kDesign{"チェックディスクの設定", 3855, 3495, kControls};

}  // namespace

bool frmChkdsk::Load(HWND owner) { return CreateDriveForm(owner, kDesign, IdLstDrive); }

}  // namespace dt
