#include "app/frmRights.h"

#include <commctrl.h>

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order: the restart first and
// the default (what the tasks need), then running as it is, then キャンセル.
const ControlSpec kControls[] = {
    {frmRights::IdLblMessage, L"STATIC", "", SS_LEFT | SS_NOPREFIX, 0, {240, 240, 6480, 2160}},
    {IDOK, L"BUTTON", "管理者として再起動", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {1320, 2640, 2160, 375}},
    {frmRights::IdCmdRunAsItIs, L"BUTTON", "このまま実行", BS_PUSHBUTTON | WS_TABSTOP, 0, {3600, 2640, 1680, 375}},
    CancelButtonAt({5400, 2640, 1320, 375}),
};
const FormDesign kDesign{"Dusktender", 6960, 3255, kControls};

// Button_SetElevationRequiredState: the shield on the button that asks for
// the rights (Vista and later; older common controls ignore the message).
constexpr UINT kSetShield = 0x160C;

}  // namespace

bool frmRights::Load(HWND owner, const std::vector<std::string>& taskNames) {
    if (!CreateForm(owner, kDesign)) return false;
    SetWindowTextUtf8(Control(IdLblMessage), WithoutRightsQuestion(taskNames));
    SendMessageW(Control(IDOK), kSetShield, 0, TRUE);
    return true;
}

void frmRights::OnControl(int id, int code) {
    if (id != IdCmdRunAsItIs || code != BN_CLICKED) return;
    answer_ = RightsAnswer::RunAsItIs;
    EndModal();
}

RightsAnswer AskRunWithoutRights(HWND owner, const std::vector<std::string>& taskNames) {
    frmRights dialog;
    if (!dialog.Load(owner, taskNames)) return RightsAnswer::RunAsItIs;  // no box: the run goes on, said in the log
    if (dialog.ShowAccepted()) return RightsAnswer::RestartElevated;
    return dialog.Answer();
}

}  // namespace dt
