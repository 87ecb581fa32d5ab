/*
 * Drives the options menu's schedule item and the later update of a registered night, both through
 * the NightScheduler returned by Scheduler(). EditSchedule reads the held job, fills the dialog
 * from it, and gives the dialog a keep callback that registers or removes the job at OK. A refused
 * elevation keeps the dialog open with a message; any other scheduler error is stored and reported
 * after the dialog returns. KeepScheduledNightInStep only logs, never shows a box.
 */
#include "app/ScheduleSetting.h"

#include "app/NightScheduler.h"
#include "app/ScheduleElevation.h"
#include "app/frmSchedule.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/FleetSettings.h"
#include "core/SystemActions.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemErrorText.h"

namespace dt {

namespace {

// Known codes get the program's own words first; any other code gets the system's text.
std::string ReasonOf(uint32_t code) { return KnownSchedulerReason(code).value_or(SystemErrorText(code)); }

void ReportFailure(HWND owner, SchedulerCall call, uint32_t code) {
    const std::string reason = ReasonOf(code);
    AddLog(ScheduleFailureLogLine(call, reason, code));
    System().ShowMessage(owner, ScheduleFailureMessage(call, reason, code), "スケジュール設定", MB_ICONEXCLAMATION);
}

// Carries a failed call out of the keep callback, so its box is shown only after
// ShowScheduleDialog has returned.
struct Failure {
    SchedulerCall Call;
    uint32_t Code;
};

}  // namespace

void EditSchedule(HWND owner, int countdownSeconds) {
    NightScheduler& scheduler = Scheduler();
    const ScheduledJobRead held = scheduler.Read();
    if (held.Error) {
        // Without the scheduler nothing could be kept: no dialog to fill in for nothing.
        ReportFailure(owner, SchedulerCall::Read, *held.Error);
        return;
    }
    NightSchedule schedule = ScheduleOfJob(held.Job);
    std::optional<Failure> failure;
    // Kept at OK, while the dialog is open: a refused elevation leaves it
    // open for another try; any other refusal closes it and is shown.
    const auto keep = [&](const NightSchedule& chosen) -> std::optional<std::string> {
        const bool removing = !chosen.Enabled;
        // Switching off with nothing registered needs no call and counts as kept.
        if (removing && !held.Job) return std::nullopt;
        const auto error =
            removing ? scheduler.Remove()
                     : scheduler.Write(JobForSchedule(chosen, ProgramFolder(), ReadRunTimeLimitMinutes(), countdownSeconds,
                                                      ReadStartSpreadMinutes()));
        const SchedulerCall call = removing ? SchedulerCall::Remove : SchedulerCall::Register;
        // A refused elevation is logged, but it gets no message box: its text goes back to the
        // dialog, which stays open.
        if (error && *error == kElevationRefused) {
            AddLog(ScheduleFailureLogLine(call, ReasonOf(*error), *error));
            return ElevationRefusedMessage(removing);
        }
        if (error) {
            failure = Failure{call, *error};
        } else if (removing) {
            AddLog("スケジュール削除");
        } else {
            AddLog("スケジュール登録:" + ScheduleText(chosen));
            // True only when a job was held under a different interface than the one now written,
            // e.g. a 1.0 job re-registered as a 2.0 task.
            AddLog(RegisteredWhereLine(scheduler.Version(),
                                       held.Job && held.Where != scheduler.Version()));
        }
        return std::nullopt;
    };
    // A false return from the dialog ends here without any report.
    if (!ShowScheduleDialog(owner, schedule, keep, scheduler.NeedsElevation())) return;
    if (failure) ReportFailure(owner, failure->Call, failure->Code);
}

void KeepScheduledNightInStep(int runLimitMinutes, int countdownSeconds) {
    NightScheduler& scheduler = Scheduler();
    const ScheduledJobRead held = scheduler.Read();
    if (held.Error) {
        AddLog(ScheduleFailureLogLine(SchedulerCall::Read, ReasonOf(*held.Error), *held.Error));
        return;
    }
    if (!held.Job) return;
    // Only the registered night's maximum run time changes, to what the limits now ask.
    const uint32_t maxRun = ScheduledMaxRunMilliseconds(runLimitMinutes, countdownSeconds, ReadStartSpreadMinutes());
    // An equal time means no call and no log line.
    if (held.Job->MaxRunMilliseconds == maxRun) return;
    if (const auto error = scheduler.SetMaxRunTime(maxRun)) {
        // A failed update is logged as a registration failure.
        AddLog(ScheduleFailureLogLine(SchedulerCall::Register, ReasonOf(*error), *error));
        return;
    }
    AddLog(MaxRunTimeUpdatedLine(maxRun));
}

}  // namespace dt
