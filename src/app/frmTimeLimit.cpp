#include "app/frmTimeLimit.h"

#include "app/TimeLimitRules.h"
#include "core/Options.h"
#include "core/Policies.h"
#include "core/SystemActions.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order.
const ControlSpec kControls[] = {
    {frmTimeLimit::IdLblMinutes, L"STATIC", "1 つのタスクの時間制限（分、0 は制限なし）:", SS_LEFTNOWORDWRAP, 0,
     {120, 120, 4575, 255}},
    {frmTimeLimit::IdTxtMinutes, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {120, 420, 1215, 300}},
    {frmTimeLimit::IdLblRunMinutes, L"STATIC", "実行全体の時間制限（分、0 は制限なし）:", SS_LEFTNOWORDWRAP, 0,
     {120, 840, 4575, 255}},
    {frmTimeLimit::IdTxtRunMinutes, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {120, 1140, 1215, 300}},
    OkButtonAt({2160, 1560, 1215, 375}),
    CancelButtonAt({3480, 1560, 1215, 375}),
};
const FormDesign kDesign{"タスクの時間制限", 4815, 2055, kControls};

// Nine digits hold any number of minutes anyone means, and always fit the setting.
constexpr WPARAM kMaxDigits = 9;

}  // namespace

bool frmTimeLimit::Load(HWND owner, const Fixed& fixed) {
    const bool any = fixed.TaskMinutes || fixed.RunMinutes;
    if (!(any ? CreateForm(owner, kDesign, SetByPolicyText) : CreateForm(owner, kDesign))) return false;
    SendMessageW(Control(IdTxtMinutes), EM_LIMITTEXT, kMaxDigits, 0);
    SendMessageW(Control(IdTxtRunMinutes), EM_LIMITTEXT, kMaxDigits, 0);
    EnableWindow(Control(IdTxtMinutes), !fixed.TaskMinutes);
    EnableWindow(Control(IdTxtRunMinutes), !fixed.RunMinutes);
    return true;
}

void frmTimeLimit::MinutesText(const std::string& text) {
    SetWindowTextUtf8(Control(IdTxtMinutes), text);
    // Typing replaces the shown value.
    SendMessageW(Control(IdTxtMinutes), EM_SETSEL, 0, -1);
}

bool frmTimeLimit::CanAccept() {
    for (int id : {static_cast<int>(IdTxtMinutes), static_cast<int>(IdTxtRunMinutes)}) {
        if (const auto problem = TimeLimitProblem(GetWindowTextUtf8(Control(id)))) {
            Warn(*problem);
            SetFocus(Control(id));
            return false;
        }
    }
    return true;
}

void frmTimeLimit::Warn(const std::string& text) {
    System().ShowMessage(Handle(), text, GetWindowTextUtf8(Handle()), MB_ICONEXCLAMATION);
}

bool ShowTimeLimitDialog(HWND owner, TimeLimits& limits) {
    frmTimeLimit dialog;  // loaded afresh each time
    if (!dialog.Load(owner, {OptionSetByPolicy(Option::TaskTimeLimit), OptionSetByPolicy(Option::RunTimeLimit)}))
        return false;
    dialog.RunMinutesText(std::to_string(limits.RunMinutes));
    dialog.MinutesText(std::to_string(limits.TaskMinutes));
    if (!dialog.ShowAccepted()) return false;
    // OK accepts only texts that give minutes.
    limits.TaskMinutes = ParseTimeLimitMinutes(dialog.MinutesText()).value_or(limits.TaskMinutes);
    limits.RunMinutes = ParseTimeLimitMinutes(dialog.RunMinutesText()).value_or(limits.RunMinutes);
    return true;
}

}  // namespace dt
