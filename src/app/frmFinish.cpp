#include "frmFinish.h"

#include "AppSettings.h"
#include "FinishActionRules.h"
#include "SystemActions.h"

namespace dt {

namespace {

const char* const kOptionCaptions[] = {"シャットダウン(&S)", "再起動(&R)", "ログオフ(&L)", "スタンバイ(&T)",
                                       "メッセージ表示(&M)"};

}  // namespace

bool frmFinish::Load(HWND owner) {
    if (!CreateForm(owner, "終了動作の設定", 3375, 1800)) return false;
    for (int i = 0; i < 5; ++i)
        AddControl(L"BUTTON", kOptionCaptions[i], BS_AUTORADIOBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                   IdOptAction0 + i, 120, 60 + 240 * i, 2040, 240);
    AddControl(L"BUTTON", "強制する(&F)", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, IdChkForce, 360, 1380, 1800, 270);
    AddControl(L"BUTTON", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 2280, 60, 975, 375);
    AddControl(L"BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 2280, 540, 975, 375);
    AddControl(L"BUTTON", "ご注意(&N)", BS_PUSHBUTTON | WS_TABSTOP, IdCmdNotice, 2280, 1020, 975, 375);

    const int action = FinishAction >= 0 && FinishAction <= 4 ? FinishAction : 0;
    CheckRadioButton(Handle(), IdOptAction0, IdOptAction0 + 4, IdOptAction0 + action);
    CheckDlgButton(Handle(), IdChkForce, Force ? BST_CHECKED : BST_UNCHECKED);
    Choose(action);
    return true;
}

void frmFinish::Choose(int action) {
    chosen_ = action;
    EnableWindow(GetDlgItem(Handle(), IdChkForce), action != 4);  // the tick stays as it is
}

void frmFinish::OnCommand(int id, int code) {
    if (id >= IdOptAction0 && id <= IdOptAction0 + 4) {
        if (code == BN_CLICKED) Choose(id - IdOptAction0);
        return;
    }
    switch (id) {
    case IDOK:
        FinishAction = chosen_;
        Force = IsDlgButtonChecked(Handle(), IdChkForce) == BST_CHECKED;
        EndModal();
        break;
    case IDCANCEL:
        EndModal();
        break;
    case IdCmdNotice:
        System().ShowMessage(Handle(), ForceNoticeText(), AppTitle, MB_ICONEXCLAMATION);
        break;
    }
}

void ShowFinishDialog(HWND owner) {
    frmFinish dialog;  // loaded afresh each time
    if (dialog.Load(owner)) dialog.ShowModal();
}

}  // namespace dt
