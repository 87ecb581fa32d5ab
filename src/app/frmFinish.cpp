#include "app/frmFinish.h"

#include "core/AppSettings.h"
#include "app/FinishActionRules.h"
#include "core/SystemActions.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order. The buttons are wider
// than first designed: 「キャンセル」 filled its face edge to edge.
const ControlSpec kControls[] = {
    {frmFinish::IdOptAction0, L"BUTTON", "シャットダウン(&S)", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 0,
     {120, 60, 2040, 240}},
    {frmFinish::IdOptAction0 + 1, L"BUTTON", "再起動(&R)", BS_AUTORADIOBUTTON | WS_TABSTOP, 0, {120, 300, 2040, 240}},
    {frmFinish::IdOptAction0 + 2, L"BUTTON", "ログオフ(&L)", BS_AUTORADIOBUTTON | WS_TABSTOP, 0, {120, 540, 2040, 240}},
    {frmFinish::IdOptAction0 + 3, L"BUTTON", "スタンバイ(&T)", BS_AUTORADIOBUTTON | WS_TABSTOP, 0,
     {120, 780, 2040, 240}},
    {frmFinish::IdOptAction0 + 4, L"BUTTON", "メッセージ表示(&M)", BS_AUTORADIOBUTTON | WS_TABSTOP, 0,
     {120, 1020, 2040, 240}},
    {frmFinish::IdChkForce, L"BUTTON", "強制する(&F)", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 0,
     {360, 1380, 1800, 270}},
    {IDOK, L"BUTTON", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, {2280, 60, 1095, 375}},
    {IDCANCEL, L"BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 0, {2280, 540, 1095, 375}},
    {frmFinish::IdCmdNotice, L"BUTTON", "ご注意(&N)", BS_PUSHBUTTON | WS_TABSTOP, 0, {2280, 1020, 1095, 375}},
};
const FormDesign kDesign{"終了動作の設定", 3495, 1800, kControls};

}  // namespace

bool frmFinish::Load(HWND owner, const FinishChoice& choice) {
    if (!CreateForm(owner, kDesign)) return false;
    const int action = choice.Action >= 0 && choice.Action <= 4 ? choice.Action : 0;
    CheckRadioButton(Handle(), IdOptAction0, IdOptAction0 + 4, IdOptAction0 + action);
    Check(IdChkForce, choice.Force);
    Choose(action);
    return true;
}

FinishChoice frmFinish::Choice() const { return FinishChoice{chosen_, Checked(IdChkForce)}; }

void frmFinish::Choose(int action) {
    chosen_ = action;
    EnableWindow(GetDlgItem(Handle(), IdChkForce), action != 4);  // the tick stays as it is
}

void frmFinish::OnControl(int id, int code) {
    if (id >= IdOptAction0 && id <= IdOptAction0 + 4) {
        if (code == BN_CLICKED) Choose(id - IdOptAction0);
    } else if (id == IdCmdNotice) {
        System().ShowMessage(Handle(), ForceNoticeText(), AppTitle, MB_ICONEXCLAMATION);
    }
}

bool ShowFinishDialog(HWND owner, FinishChoice& choice) {
    frmFinish dialog;  // loaded afresh each time
    if (!dialog.Load(owner, choice) || !dialog.ShowAccepted()) return false;
    choice = dialog.Choice();
    return true;
}

}  // namespace dt
