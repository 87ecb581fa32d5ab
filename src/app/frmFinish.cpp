#include "app/frmFinish.h"

#include "core/AppSettings.h"
#include "core/Options.h"
#include "core/Policies.h"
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
    {frmFinish::IdLblCountdown, L"STATIC", "終了前の待ち時間(&W):", SS_LEFTNOWORDWRAP | WS_GROUP, 0,
     {120, 1875, 2280, 255}},
    {frmFinish::IdTxtCountdown, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {2460, 1830, 600, 315}},
    {frmFinish::IdLblSeconds, L"STATIC", "秒", SS_LEFTNOWORDWRAP, 0, {3120, 1875, 255, 255}},
    {IDOK, L"BUTTON", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, {2280, 60, 1095, 375}},
    {IDCANCEL, L"BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 0, {2280, 540, 1095, 375}},
    {frmFinish::IdCmdNotice, L"BUTTON", "ご注意(&N)", BS_PUSHBUTTON | WS_TABSTOP, 0, {2280, 1020, 1095, 375}},
};
const FormDesign kDesign{"終了動作の設定", 3495, 2295, kControls};

// Four digits hold the longest countdown accepted (an hour).
constexpr WPARAM kMaxDigits = 4;

}  // namespace

bool frmFinish::Load(HWND owner, const FinishChoice& choice, const Fixed& fixed) {
    fixed_ = fixed;
    if (!(fixed.Any() ? CreateForm(owner, kDesign, SetByPolicyText) : CreateForm(owner, kDesign))) return false;
    const int action = choice.Action >= 0 && choice.Action <= 4 ? choice.Action : 0;
    CheckRadioButton(Handle(), IdOptAction0, IdOptAction0 + 4, IdOptAction0 + action);
    Check(IdChkForce, choice.Force);
    countdown_ = choice.CountdownSeconds;
    SendMessageW(Control(IdTxtCountdown), EM_LIMITTEXT, kMaxDigits, 0);
    SetWindowTextUtf8(Control(IdTxtCountdown), std::to_string(countdown_));
    Choose(action);
    if (fixed.Action)
        for (int id = IdOptAction0; id <= IdOptAction0 + 4; ++id) EnableWindow(Control(id), FALSE);
    return true;
}

FinishChoice frmFinish::Choice() const {
    // OK accepts only a text that gives seconds.
    const auto seconds = ParseFinishCountdown(GetWindowTextUtf8(Control(IdTxtCountdown)));
    return FinishChoice{chosen_, Checked(IdChkForce), seconds.value_or(countdown_)};
}

void frmFinish::Choose(int action) {
    chosen_ = action;
    // The closing message is neither forced nor counted down; the values stay as they are.
    EnableWindow(GetDlgItem(Handle(), IdChkForce), action != 4 && !fixed_.Force);
    EnableWindow(Control(IdTxtCountdown), action != 4 && !fixed_.Countdown);
}

bool frmFinish::CanAccept() {
    if (chosen_ == 4 || fixed_.Countdown) return true;  // the countdown is not used, nor changed
    if (const auto problem = FinishCountdownProblem(GetWindowTextUtf8(Control(IdTxtCountdown)))) {
        Warn(*problem);
        SetFocus(Control(IdTxtCountdown));
        return false;
    }
    return true;
}

void frmFinish::Warn(const std::string& text) {
    System().ShowMessage(Handle(), text, GetWindowTextUtf8(Handle()), MB_ICONEXCLAMATION);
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
    const frmFinish::Fixed fixed{OptionSetByPolicy(Option::FinishAction), OptionSetByPolicy(Option::Force),
                                 OptionSetByPolicy(Option::FinishCountdown)};
    if (!dialog.Load(owner, choice, fixed) || !dialog.ShowAccepted()) return false;
    choice = dialog.Choice();
    return true;
}

}  // namespace dt
