#include "app/ScheduleSetting.h"

#include "app/NightScheduler.h"
#include "app/frmSchedule.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/SystemActions.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemErrorText.h"

namespace dt {

namespace {

std::string ReasonOf(uint32_t code) { return KnownSchedulerReason(code).value_or(SystemErrorText(code)); }

void ReportFailure(HWND owner, SchedulerCall call, uint32_t code) {
    const std::string reason = ReasonOf(code);
    AddLog(ScheduleFailureLogLine(call, reason, code));
    System().ShowMessage(owner, ScheduleFailureMessage(call, reason, code), "スケジュール設定", MB_ICONEXCLAMATION);
}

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
    if (!ShowScheduleDialog(owner, schedule)) return;
    if (schedule.Enabled) {
        if (const auto error =
                scheduler.Write(JobForSchedule(schedule, ProgramFolder(), ReadRunTimeLimitMinutes(), countdownSeconds)))
            ReportFailure(owner, SchedulerCall::Register, *error);
        else
            AddLog("スケジュール登録:" + ScheduleText(schedule));
    } else if (held.Job) {
        if (const auto error = scheduler.Remove())
            ReportFailure(owner, SchedulerCall::Remove, *error);
        else
            AddLog("スケジュール削除");
    }
}

void KeepScheduledNightInStep(int runLimitMinutes, int countdownSeconds) {
    NightScheduler& scheduler = Scheduler();
    const ScheduledJobRead held = scheduler.Read();
    if (held.Error) {
        AddLog(ScheduleFailureLogLine(SchedulerCall::Read, ReasonOf(*held.Error), *held.Error));
        return;
    }
    if (!held.Job) return;
    // The registered night as it is, with what the limits now ask.
    ScheduledJob job = *held.Job;
    job.MaxRunMilliseconds = ScheduledMaxRunMilliseconds(runLimitMinutes, countdownSeconds);
    if (job == *held.Job) return;
    if (const auto error = scheduler.Write(job)) {
        AddLog(ScheduleFailureLogLine(SchedulerCall::Register, ReasonOf(*error), *error));
        return;
    }
    AddLog(MaxRunTimeUpdatedLine(job.MaxRunMilliseconds));
}

}  // namespace dt
