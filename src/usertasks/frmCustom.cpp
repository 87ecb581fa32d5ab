#include "frmCustom.h"

#include "../platform/TextConv.h"
#include "../platform/Twips.h"
#include "../platform/cCommonDlg.h"
#include "CustomTaskRules.h"

namespace dt {

namespace {

const char* const kCaption = "カスタムタスクの設定";

struct ControlSpec {
    int Id;
    const wchar_t* ClassName;
    const char* Caption;
    DWORD Style;
    TwipsRect Place;
};

// Designed places and sizes, in twips, in tab order.
const ControlSpec kControls[] = {
    {frmCustom::IdLblTaskName, L"STATIC", "タスク名", SS_LEFT, {120, 120, 735, 255}},
    {frmCustom::IdTxtTaskName, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, {120, 360, 4335, 270}},
    {frmCustom::IdLblExecCommand, L"STATIC", "実行コマンド", SS_LEFT, {120, 840, 975, 255}},
    {frmCustom::IdTxtExecCommand, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, {120, 1080, 4335, 270}},
    {frmCustom::IdCmdBrowse, L"BUTTON", "...", BS_PUSHBUTTON | WS_TABSTOP, {4560, 1080, 375, 255}},
    {frmCustom::IdCmdOK, L"BUTTON", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {2400, 1680, 1215, 375}},
    {frmCustom::IdCmdCancel, L"BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, {3720, 1680, 1215, 375}},
};

}  // namespace

bool frmCustom::Load(HWND owner) {
    if (!CreateForm(owner, kCaption, 5055, 2175)) return false;
    for (const ControlSpec& c : kControls) {
        HWND control = AddControl(c.ClassName, c.Caption, c.Style, c.Id, c.Place.Left, c.Place.Top,
                                  c.Place.Width, c.Place.Height);
        if (!control) return false;
        if (c.Id == IdTxtTaskName || c.Id == IdTxtExecCommand) {
            // The sunken frame of a text box.
            const LONG_PTR exStyle = GetWindowLongPtrW(control, GWL_EXSTYLE);
            SetWindowLongPtrW(control, GWL_EXSTYLE, exStyle | WS_EX_CLIENTEDGE);
            SetWindowPos(control, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }
    return true;
}

bool frmCustom::ShowWindow() {
    accepted_ = false;
    ShowModal();
    return accepted_;
}

LRESULT frmCustom::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ACTIVATE) {
        // As a dialog does: the focus goes back to the control that had it
        // (after a message box, say), at first to the task name.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
        } else {
            SetFocus(lastFocus_ && IsChild(Handle(), lastFocus_) ? lastFocus_ : Control(IdTxtTaskName));
        }
        return 0;
    }
    return ModalForm::OnMessage(msg, wParam, lParam);
}

void frmCustom::OnCommand(int id, int code) {
    if (code != BN_CLICKED) return;
    switch (id) {
    case IdCmdOK:
        OnOK();
        break;
    case IdCmdCancel:
        EndModal();  // the flag stays at cancelled
        break;
    case IdCmdBrowse:
        OnBrowse();
        break;
    }
}

void frmCustom::OnOK() {
    if (const auto problem = CustomSettingProblem(TaskNameText(), ExecCommandText())) {
        Warn(*problem);
        return;
    }
    accepted_ = true;
    EndModal();
}

void frmCustom::OnBrowse() {
    cCommonDlg dialog;
    dialog.Form = Handle();
    dialog.DialogTitle = "ファイルの選択";
    dialog.InitDir.clear();
    dialog.Filter("実行ファイル(*.exe)|*.exe");
    dialog.FilterIndex = 0;
    dialog.flags = 6;  // no read-only box; ask before overwriting
    dialog.CancelError = true;
    dialog.ShowOpen();
    if (dialog.CancelButton || dialog.ErrNumber != 0 || dialog.FileName.empty()) return;
    // Quoted even without spaces; arguments typed before are dropped.
    ExecCommandText(QuotedCommandPath(dialog.FileName));
}

void frmCustom::Warn(const std::string& text) {
    MessageBoxW(Handle(), Widen(text).c_str(), Widen(kCaption).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace dt
