#pragma once
// The system's Task Scheduler as the schedule dialog needs it: the one job
// the program keeps there, read, written or removed. The scheduler holds the
// only copy of the schedule. Windows 2000 and XP keep it as a job of the
// scheduler's first interface, Vista and later as a task of its second
// (TaskService2.h), with the rights the night's tools need. Tests put a
// double here.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/ScheduleRules.h"
#include "platform/Seam.h"

namespace dt {

struct ScheduledJobRead {
    std::optional<uint32_t> Error;   // the scheduler could not be asked
    std::optional<ScheduledJob> Job;  // nothing: there is no such job
    SchedulerVersion Where = SchedulerVersion::V1;  // where the job found is kept
};

class NightScheduler {
public:
    virtual ~NightScheduler() = default;
    virtual ScheduledJobRead Read() = 0;
    // Each gives the error (an HRESULT) when the scheduler refused, nothing when done.
    // Writing replaces the job there is, if any.
    virtual std::optional<uint32_t> Write(const ScheduledJob& job) = 0;
    // Removing a job that is not there is no error.
    virtual std::optional<uint32_t> Remove() = 0;
    // The registered job's maximum run time changed, the rest left as it is;
    // nothing to do when no job is registered.
    virtual std::optional<uint32_t> SetMaxRunTime(uint32_t maxRunMilliseconds);
    // Where Write registers.
    virtual SchedulerVersion Version() const { return SchedulerVersion::V1; }
    // Writing or removing asks the user for an administrator's rights first.
    virtual bool NeedsElevation() { return false; }
};

extern Seam<NightScheduler> NightSchedulerSeam;
NightScheduler& Scheduler();

// The first interface's job (Windows 2000 and later).
std::shared_ptr<NightScheduler> MakeTaskSchedulerJobs();
// The second interface's task (Vista and later) through TaskService2Seam.
// A job of the first interface (jobs1) is read while there is no task, and
// removed when the task is registered. With elevate, a process with a
// limited token writes and removes through an elevated copy of the program
// (ScheduleElevationSeam); without, it calls the service itself (what that
// copy does).
std::shared_ptr<NightScheduler> MakeTaskService2Night(std::shared_ptr<NightScheduler> jobs1, bool elevate);

}  // namespace dt
