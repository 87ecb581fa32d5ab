#include "app/frmTimeLimit.h"

#include "app/TimeLimitRules.h"
#include "core/SystemActions.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order.
const ControlSpec kControls[] = {
    {frmTimeLimit::IdLblMinutes, L"STATIC", "1 つのタスクの時間制限（分、0 は制限なし）:", SS_LEFTNOWORDWRAP, 0,
     {120, 120, 4575, 255}},
    {frmTimeLimit::IdTxtMinutes, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {120, 420, 1215, 270}},
    OkButtonAt({2160, 840, 1215, 375}),
    CancelButtonAt({3480, 840, 1215, 375}),
};
const FormDesign kDesign{"タスクの時間制限", 4815, 1335, kControls};

// Nine digits hold any number of minutes anyone means, and always fit the setting.
constexpr WPARAM kMaxDigits = 9;

}  // namespace

bool frmTimeLimit::Load(HWND owner) {
    if (!CreateForm(owner, kDesign)) return false;
    SendMessageW(Control(IdTxtMinutes), EM_LIMITTEXT, kMaxDigits, 0);
    return true;
}

void frmTimeLimit::MinutesText(const std::string& text) {
    SetWindowTextUtf8(Control(IdTxtMinutes), text);
    // Typing replaces the shown value.
    SendMessageW(Control(IdTxtMinutes), EM_SETSEL, 0, -1);
}

bool frmTimeLimit::CanAccept() {
    if (const auto problem = TimeLimitProblem(MinutesText())) {
        Warn(*problem);
        return false;
    }
    return true;
}

void frmTimeLimit::Warn(const std::string& text) {
    System().ShowMessage(Handle(), text, GetWindowTextUtf8(Handle()), MB_ICONEXCLAMATION);
}

bool ShowTimeLimitDialog(HWND owner, int& minutes) {
    frmTimeLimit dialog;  // loaded afresh each time
    if (!dialog.Load(owner)) return false;
    dialog.MinutesText(std::to_string(minutes));
    if (!dialog.ShowAccepted()) return false;
    // OK accepts only a text that gives minutes.
    minutes = ParseTimeLimitMinutes(dialog.MinutesText()).value_or(minutes);
    return true;
}

}  // namespace dt
