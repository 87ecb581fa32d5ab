#include "app/frmSchedule.h"

#include "core/SystemActions.h"

namespace dt {

namespace {

// Designed places and sizes, in twips, in tab order.
const ControlSpec kControls[] = {
    {frmSchedule::IdChkEnabled, L"BUTTON", "スケジュールに従って自動実行する(&A)", BS_AUTOCHECKBOX | WS_TABSTOP, 0,
     {120, 120, 5295, 255}},
    {frmSchedule::IdLblTime, L"STATIC", "開始時刻(&T):", SS_LEFTNOWORDWRAP, 0, {360, 525, 1215, 255}},
    {frmSchedule::IdTxtHour, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle, {1590, 480, 495, 300}},
    {frmSchedule::IdLblColon, L"STATIC", ":", SS_CENTER, 0, {2085, 525, 180, 255}},
    {frmSchedule::IdTxtMinute, L"EDIT", "", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, TextBoxExStyle,
     {2265, 480, 495, 300}},
    {frmSchedule::IdChkEveryDay, L"BUTTON", "毎日(&D)", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {360, 960, 1815, 255}},
    {frmSchedule::IdChkDay0 + 0, L"BUTTON", "日", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {360, 1320, 555, 255}},
    {frmSchedule::IdChkDay0 + 1, L"BUTTON", "月", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {975, 1320, 555, 255}},
    {frmSchedule::IdChkDay0 + 2, L"BUTTON", "火", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {1590, 1320, 555, 255}},
    {frmSchedule::IdChkDay0 + 3, L"BUTTON", "水", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {2205, 1320, 555, 255}},
    {frmSchedule::IdChkDay0 + 4, L"BUTTON", "木", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {2820, 1320, 555, 255}},
    {frmSchedule::IdChkDay0 + 5, L"BUTTON", "金", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {3435, 1320, 555, 255}},
    {frmSchedule::IdChkDay0 + 6, L"BUTTON", "土", BS_AUTOCHECKBOX | WS_TABSTOP, 0, {4050, 1320, 555, 255}},
    {frmSchedule::IdChkWake, L"BUTTON", "スタンバイ中ならコンピュータを起動して実行する(&W)",
     BS_AUTOCHECKBOX | WS_TABSTOP, 0, {120, 1770, 5295, 255}},
    OkButtonAt({2880, 2220, 1215, 375}),
    CancelButtonAt({4200, 2220, 1215, 375}),
};
const FormDesign kDesign{"スケジュール設定", 5535, 2715, kControls};

// The button message of Vista's common controls (commctrl.h has it only for Vista's headers).
constexpr UINT kSetShield = 0x1600 + 0x000C;  // BCM_SETSHIELD

// Two digits hold any hour or minute.
constexpr WPARAM kMaxDigits = 2;

}  // namespace

bool frmSchedule::Load(HWND owner) {
    if (!CreateForm(owner, kDesign)) return false;
    SendMessageW(Control(IdTxtHour), EM_LIMITTEXT, kMaxDigits, 0);
    SendMessageW(Control(IdTxtMinute), EM_LIMITTEXT, kMaxDigits, 0);
    return true;
}

void frmSchedule::Show(const NightSchedule& schedule) {
    Check(IdChkEnabled, schedule.Enabled);
    SetWindowTextUtf8(Control(IdTxtHour), std::to_string(schedule.Hour));
    SetWindowTextUtf8(Control(IdTxtMinute), TwoDigitText(schedule.Minute));
    Check(IdChkEveryDay, schedule.EveryDay);
    for (int day = 0; day < kDaysInWeek; ++day) Check(IdChkDay0 + day, schedule.Days[static_cast<size_t>(day)]);
    Check(IdChkWake, schedule.Wake);
    UpdateEnabled();
}

void frmSchedule::ShowShield(bool shield) {
    // Earlier controls do not know the message and ignore it.
    SendMessageW(Control(IDOK), kSetShield, 0, shield ? TRUE : FALSE);
}

std::array<bool, kDaysInWeek> frmSchedule::DaysTicked() const {
    std::array<bool, kDaysInWeek> days{};
    for (int day = 0; day < kDaysInWeek; ++day) days[static_cast<size_t>(day)] = Checked(IdChkDay0 + day);
    return days;
}

NightSchedule frmSchedule::Chosen() const {
    NightSchedule schedule;
    schedule.Enabled = Checked(IdChkEnabled);
    schedule.Hour = ParseScheduleHour(GetWindowTextUtf8(Control(IdTxtHour))).value_or(schedule.Hour);
    schedule.Minute = ParseScheduleMinute(GetWindowTextUtf8(Control(IdTxtMinute))).value_or(schedule.Minute);
    schedule.EveryDay = Checked(IdChkEveryDay);
    schedule.Days = DaysTicked();
    schedule.Wake = Checked(IdChkWake);
    return schedule;
}

bool frmSchedule::CanAccept() {
    const auto problem = ScheduleProblem(Checked(IdChkEnabled), GetWindowTextUtf8(Control(IdTxtHour)),
                                         GetWindowTextUtf8(Control(IdTxtMinute)), Checked(IdChkEveryDay),
                                         DaysTicked());
    if (problem) {
        Warn(*problem);
        return false;
    }
    if (!keeper_) return true;
    // Keeping may wait for an elevated copy with messages served: the
    // dialog takes no click meanwhile, and a second OK keeps nothing twice.
    if (keeping_) return false;
    std::optional<std::string> refusal;
    {
        struct Keeping {
            bool& flag;
            HWND dialog, focus;
            Keeping(bool& f, HWND d) : flag(f), dialog(d), focus(GetFocus()) {
                flag = true;
                EnableWindow(dialog, FALSE);
            }
            ~Keeping() {
                EnableWindow(dialog, TRUE);
                if (focus && IsWindow(focus)) SetFocus(focus);
                flag = false;
            }
        } keeping(keeping_, Handle());
        refusal = keeper_(Chosen());
    }
    if (!refusal) return true;
    Warn(*refusal);
    return false;
}

void frmSchedule::Warn(const std::string& text) {
    System().ShowMessage(Handle(), text, GetWindowTextUtf8(Handle()), MB_ICONEXCLAMATION);
}

void frmSchedule::OnControl(int id, int code) {
    if (code == BN_CLICKED && (id == IdChkEnabled || id == IdChkEveryDay)) UpdateEnabled();
}

void frmSchedule::UpdateEnabled() {
    const bool on = Checked(IdChkEnabled);
    for (const int id : {+IdLblTime, +IdTxtHour, +IdLblColon, +IdTxtMinute, +IdChkEveryDay, +IdChkWake})
        EnableWindow(Control(id), on);
    const bool pickDays = on && !Checked(IdChkEveryDay);
    for (int day = 0; day < kDaysInWeek; ++day) EnableWindow(Control(IdChkDay0 + day), pickDays);
}

bool ShowScheduleDialog(HWND owner, NightSchedule& schedule, const frmSchedule::Keeper& keeper, bool shield) {
    frmSchedule dialog;  // loaded afresh each time
    if (!dialog.Load(owner)) return false;
    dialog.Show(schedule);
    dialog.SetKeeper(keeper);
    if (shield) dialog.ShowShield(true);
    if (!dialog.ShowAccepted()) return false;
    schedule = dialog.Chosen();
    return true;
}

}  // namespace dt
