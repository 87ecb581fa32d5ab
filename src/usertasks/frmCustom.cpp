#include "usertasks/frmCustom.h"

#include "platform/TextConv.h"
#include "platform/cCommonDlg.h"
#include "usertasks/CustomTaskRules.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order. The labels are wider
// and the boxes higher than first designed: 「実行コマンド」 wrapped onto a
// hidden second line, and a box of 270 twips cut the text's descenders.
// Each label's mnemonic reaches the box after it.
const ControlSpec kControls[] = {
    {frmCustom::IdLblTaskName, L"STATIC", "タスク名(&N)", SS_LEFT, 0, {120, 120, 2175, 255}},
    {frmCustom::IdTxtTaskName, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {120, 360, 4335, 300}},
    {frmCustom::IdLblExecCommand, L"STATIC", "実行コマンド(&C)", SS_LEFT, 0, {120, 840, 2175, 255}},
    {frmCustom::IdTxtExecCommand, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {120, 1080, 4335, 300}},
    {frmCustom::IdCmdBrowse, L"BUTTON", "...", BS_PUSHBUTTON | WS_TABSTOP, 0, {4560, 1080, 375, 300}},
    OkButtonAt({2400, 1680, 1215, 375}),
    CancelButtonAt({3720, 1680, 1215, 375}),
};
const FormDesign kDesign{"カスタムタスクの設定", 5055, 2175, kControls};

}  // namespace

bool frmCustom::Load(HWND owner) { return CreateForm(owner, kDesign); }

bool frmCustom::CanAccept() {
    if (const auto problem = CustomSettingProblem(TaskNameText(), ExecCommandText())) {
        Warn(*problem);
        return false;
    }
    // The file is kept in the ANSI code page: what it cannot hold exactly
    // would come back altered at night ('?' or a look-alike).
    const std::string lost = CharsNotInAnsi(TaskNameText() + ExecCommandText());
    if (!lost.empty()) {
        Warn(UnsavableCharsMessage(lost));
        return false;
    }
    return true;
}

void frmCustom::OnControl(int id, int code) {
    if (id == IdCmdBrowse && code == BN_CLICKED) OnBrowse();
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

}  // namespace dt
