#pragma once
// The system's Task Scheduler as the schedule dialog needs it: the one job
// the program keeps there, read, written or removed. The scheduler holds the
// only copy of the schedule. Tests put a double here.
#include <cstdint>
#include <optional>

#include "app/ScheduleRules.h"
#include "platform/Seam.h"

namespace dt {

struct ScheduledJobRead {
    std::optional<uint32_t> Error;   // the scheduler could not be asked
    std::optional<ScheduledJob> Job;  // nothing: there is no such job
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
};

extern Seam<NightScheduler> NightSchedulerSeam;
NightScheduler& Scheduler();

}  // namespace dt
