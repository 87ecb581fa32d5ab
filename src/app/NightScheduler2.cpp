// The night as a task of the scheduler's second interface: its XML built by
// TaskXml, registered at the highest run level for the user's interactive
// token. That needs an administrator: a limited process hands each change
// to an elevated copy of the program (TaskOptionRules.h).
#include <windows.h>

#include "app/NightScheduler.h"
#include "app/ScheduleElevation.h"
#include "app/TaskOptionRules.h"
#include "app/TaskService2.h"
#include "app/TaskXmlRules.h"
#include "core/LocalClock.h"

namespace dt {

namespace {

constexpr uint32_t kMalformedTask = 0x80041318;  // SCHED_E_MALFORMEDXML

// What the elevated copy's exit says: nothing when it did it.
std::optional<uint32_t> OutcomeOf(const ElevatedRun& run) {
    if (run.Error) return run.Error;
    if (run.ExitCode != 0) return run.ExitCode;
    return std::nullopt;
}

class TaskService2Night : public NightScheduler {
public:
    TaskService2Night(std::shared_ptr<NightScheduler> jobs1, bool elevate)
        : jobs1_(std::move(jobs1)), elevate_(elevate) {}

    ScheduledJobRead Read() override {
        const RegisteredTaskRead task = Service().Read(kScheduledJobName);
        ScheduledJobRead read;
        read.Where = SchedulerVersion::V2;
        if (task.Error) {
            read.Error = task.Error;
        } else if (task.Xml) {
            read.Job = JobOfTaskXml(*task.Xml);
            if (!read.Job) read.Error = kMalformedTask;
        } else {
            // A night set up before: shown as it is until the next OK makes it a task.
            read = jobs1_->Read();
            read.Where = SchedulerVersion::V1;
        }
        return read;
    }

    std::optional<uint32_t> Write(const ScheduledJob& job) override {
        if (NeedsElevation()) return Elevated(RegisterTaskOption(job));
        if (const auto error = Service().Register(kScheduledJobName, TaskXml(job, TaskDate(LocalNow())))) return error;
        // One night only: the first interface's job would start it a second time.
        return jobs1_->Remove();
    }

    std::optional<uint32_t> Remove() override {
        if (const auto error = jobs1_->Remove()) return error;
        const RegisteredTaskRead task = Service().Read(kScheduledJobName);
        if (task.Error) return task.Error;
        if (!task.Xml) return std::nullopt;
        if (NeedsElevation()) return Elevated(RemoveTaskOption());
        return Service().Delete(kScheduledJobName);
    }

    std::optional<uint32_t> SetMaxRunTime(uint32_t maxRunMilliseconds) override {
        const RegisteredTaskRead task = Service().Read(kScheduledJobName);
        if (task.Error) return task.Error;
        // Not yet a task: the old job keeps step until the next OK replaces it.
        if (!task.Xml) return jobs1_->SetMaxRunTime(maxRunMilliseconds);
        if (NeedsElevation()) return Elevated(TaskLimitOption(maxRunMilliseconds));
        // The task as registered (and maybe changed by hand), only its limit new.
        const auto changed = WithExecutionTimeLimit(*task.Xml, maxRunMilliseconds);
        if (!changed) return kMalformedTask;
        return Service().Register(kScheduledJobName, *changed);
    }

    SchedulerVersion Version() const override { return SchedulerVersion::V2; }

    bool NeedsElevation() override { return elevate_ && ScheduleElevationSeam.Get().Limited(); }

private:
    static TaskService2& Service() { return TaskService2Seam.Get(); }

    static std::optional<uint32_t> Elevated(const std::string& option) {
        return OutcomeOf(ScheduleElevationSeam.Get().RunElevated(GetActiveWindow(), option));
    }

    std::shared_ptr<NightScheduler> jobs1_;
    bool elevate_;
};

}  // namespace

std::shared_ptr<NightScheduler> MakeTaskService2Night(std::shared_ptr<NightScheduler> jobs1, bool elevate) {
    return std::make_shared<TaskService2Night>(std::move(jobs1), elevate);
}

}  // namespace dt
