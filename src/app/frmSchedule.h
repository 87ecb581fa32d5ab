#pragma once
// The schedule dialog: whether and when the system's Task Scheduler starts
// an unattended run, and whether it may wake the machine for it.
#include <functional>
#include <optional>
#include <string>

#include "app/ScheduleRules.h"
#include "platform/ModalForm.h"

namespace dt {

class frmSchedule : public ModalForm {
public:
    const char* HelpPage() const override { return "schedule.htm"; }
    enum : int {
        IdChkEnabled = 100,
        IdLblTime,
        IdTxtHour,
        IdLblColon,
        IdTxtMinute,
        IdChkEveryDay,
        IdChkDay0,  // 日; the seven days follow in order
        IdChkWake = IdChkDay0 + kDaysInWeek,
    };

    // Creates the (hidden) dialog with its controls, centred on owner.
    bool Load(HWND owner);

    void Show(const NightSchedule& schedule);
    // OK carries the shield: keeping the choice asks for an administrator's rights.
    void ShowShield(bool shield);
    // Called at OK with the valid choice; a text keeps the dialog open and is shown.
    using Keeper = std::function<std::optional<std::string>(const NightSchedule&)>;
    void SetKeeper(Keeper keeper) { keeper_ = std::move(keeper); }
    // The values as they stand; hour and minute as typed must be valid (CanAccept).
    NightSchedule Chosen() const;

protected:
    bool CanAccept() override;
    // Through the system's message seam, as the other forms' refusals.
    void Warn(const std::string& text) override;
    void OnControl(int id, int code) override;

private:
    // Times and days are greyed while the schedule is off; the days while 毎日 is ticked.
    void UpdateEnabled();
    std::array<bool, kDaysInWeek> DaysTicked() const;
    Keeper keeper_;
    bool keeping_ = false;
};

// Shows the dialog over owner with schedule; true, with the user's choice in
// schedule, only when the user left it with OK. keeper (if any) keeps the
// choice at OK and may keep the dialog open; shield: OK carries the shield.
bool ShowScheduleDialog(HWND owner, NightSchedule& schedule, const frmSchedule::Keeper& keeper = nullptr,
                        bool shield = false);

}  // namespace dt
