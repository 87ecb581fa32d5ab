#include "tasks/frmScandisk.h"

#include "core/StartupValues.h"
#include "platform/TextRules.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/ToolRun.h"
#include "tasks/basGetFolder.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order. The two options are
// not neighbours in the tab order, so they are plain option buttons whose
// ticks this dialog sets itself.
const ControlSpec kControls[] = {
    {frmScandisk::IdOptMode0, L"BUTTON", "Sageモード(&S)", BS_RADIOBUTTON | WS_TABSTOP | WS_GROUP, 0, {120, 120, 2400, 270}},
    {frmScandisk::IdCmdScandiskSetting, L"BUTTON", "スキャンディスクで設定(&E)", BS_PUSHBUTTON | WS_TABSTOP, 0,
     {480, 420, 2640, 375}},
    {frmScandisk::IdLbl1, L"STATIC", "通常は上のボタンで設定できますが設定できない時は下で設定してください。", SS_LEFT, 0,
     {480, 900, 5415, 435}},
    {frmScandisk::IdOptMode1, L"BUTTON", "コマンドモード(&C)", BS_RADIOBUTTON | WS_TABSTOP | WS_GROUP, 0,
     {120, 1440, 2400, 270}},
    {frmScandisk::IdLbl0, L"STATIC", "対象ドライブ(&D)", SS_LEFT, 0, {480, 1740, 1800, 255}},
    {frmScandisk::IdLstDrive, L"LISTBOX", "", CheckListBox::Style, 0, {480, 1980, 2640, 1575}},
    {frmScandisk::IdChkAllHDD, L"BUTTON", "全てのハードディスク(&H)", BS_AUTOCHECKBOX | WS_TABSTOP, 0,
     {3240, 1980, 2655, 270}},
    {frmScandisk::IdChkAuto, L"BUTTON", "自動的にエラーを修復(&A)", BS_AUTOCHECKBOX | WS_TABSTOP, 0,
     {3240, 2280, 2655, 270}},
    {frmScandisk::IdCmdScandisk, L"BUTTON", "スキャンディスクを起動(&R)", BS_PUSHBUTTON | WS_TABSTOP, 0,
     {3240, 2700, 2415, 375}},
    {frmScandisk::IdLbl2, L"STATIC", "他の設定は直接スキャンディスクを起動して設定してください。", SS_LEFT, 0,
     {120, 3675, 5775, 255}},
    {frmScandisk::IdLbl3, L"STATIC", "その場合は一度｢開始｣を押した後｢キャンセル｣を押すと設定が反映されます。", SS_LEFT,
     0, {120, 3975, 5775, 435}},
    OkButtonAt({3360, 4530, 1215, 375}),
    CancelButtonAt({4680, 4530, 1215, 375}),
};
const FormDesign kDesign{"スキャンディスクの設定", 6015, 5025, kControls};

const int kCommandModeControls[] = {frmScandisk::IdLstDrive, frmScandisk::IdChkAllHDD, frmScandisk::IdChkAuto,
                                    frmScandisk::IdCmdScandisk};

}  // namespace

bool frmScandisk::Load(HWND owner) { return CreateDriveForm(owner, kDesign, IdLstDrive); }

void frmScandisk::SelectMode(int16_t mode) {
    if (mode != 0 && mode != 1) return;
    CheckRadioButton(Handle(), IdOptMode0, IdOptMode1, IdOptMode0 + mode);
    EnableWindow(Control(IdCmdScandiskSetting), mode == 0);
    for (const int id : kCommandModeControls) EnableWindow(Control(id), mode == 1);
}

int16_t frmScandisk::SelectedMode() const {
    if (Checked(IdOptMode0)) return 0;
    if (Checked(IdOptMode1)) return 1;
    return -1;
}

void frmScandisk::OnControl(int id, int code) {
    if (code != BN_CLICKED) return;
    switch (id) {
    case IdOptMode0:
    case IdOptMode1:
        SelectMode(static_cast<int16_t>(id - IdOptMode0));
        break;
    case IdCmdScandisk:
        // The bare name: the system's program search finds ScanDisk.
        RunScandiskFromDialog("SCANDSKW");
        break;
    case IdCmdScandiskSetting:
        // ScanDisk's own settings for the Sage number that Sage mode runs with.
        RunScandiskFromDialog(ToolCommandLine(JoinPath(GetWindowsFolder(), "SCANDSKW.EXE"), SageSetOptions(SageNo)));
        break;
    }
}

void frmScandisk::RunScandiskFromDialog(const std::string& commandLine) {
    EnableWindow(Handle(), FALSE);
    RunToolWindow(commandLine);
    EnableWindow(Handle(), TRUE);
    // Back to the front, over the tool that has just closed.
    RECT place{};
    GetWindowRect(Handle(), &place);
    for (HWND order : {HWND_TOPMOST, HWND_NOTOPMOST, HWND_TOP})
        SetWindowPos(Handle(), order, place.left, place.top, 0, 0, SWP_NOSIZE);
    SetForegroundWindow(Handle());
    SetFocus(Handle());
    SetFocus(DriveList().Handle());
}

}  // namespace dt
