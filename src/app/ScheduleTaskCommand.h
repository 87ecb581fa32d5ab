#pragma once
// The starts that do one job on the scheduled night and end (TaskOptionRules.h):
// no window, the outcome in the exit code.
#include "app/NightScheduler.h"
#include "app/TaskOptionRules.h"

namespace dt {

// Carries out command and gives the process's exit code: for /EXPORTTASK
// one of Export*, a failure said on the standard error output (when there is
// one: a start from a script that catches it); for the elevated copy's
// options 0 when done, else the scheduler's HRESULT. direct: the second
// interface's night without elevation (the elevated copy's own calls).
int RunTaskCommand(const TaskCommand& command, NightScheduler& direct);
// The same with the system's scheduler.
int RunTaskCommand(const TaskCommand& command);

// The XML of the night registered now, as the schedule dialog would register
// it with today's limits: nothing when no night is registered, the
// scheduler's error when it could not be read.
struct ExportedNight {
    std::optional<uint32_t> Error;
    std::optional<std::string> Xml;
};
ExportedNight ScheduledNightXml(NightScheduler& scheduler);

}  // namespace dt
