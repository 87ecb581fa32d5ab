#pragma once
// The options that make a start do one job on the scheduled night and end
// with an exit code, showing no window: /EXPORTTASK <file> (the night as the
// scheduler's XML), and the ones the schedule dialog hands to an elevated
// copy of the program (register, change the maximum run time, remove). They
// come alone on the command line. No Windows calls.
#include <cstdint>
#include <optional>
#include <string>

#include "app/ScheduleRules.h"

namespace dt {

enum class TaskCommandKind { Export, Register, SetLimit, Remove, Invalid };

struct TaskCommand {
    TaskCommandKind Kind = TaskCommandKind::Invalid;
    std::string File;              // Export: where the XML goes (empty when none was given)
    ScheduledJob Job;              // Register: the time, days, flags and maximum run time (no paths)
    uint32_t MaxRunMilliseconds = 0;  // SetLimit
};

// args: the command line without the program's path. Nothing when it is
// none of these options (an ordinary start); Invalid when one of them is
// malformed.
std::optional<TaskCommand> ParseTaskCommand(const std::string& args);

// The option lines for an elevated copy of the program; what ParseTaskCommand reads back.
std::string RegisterTaskOption(const ScheduledJob& job);
std::string TaskLimitOption(uint32_t maxRunMilliseconds);
std::string RemoveTaskOption();

// /EXPORTTASK's exit codes.
enum : int {
    ExportWritten = 0,
    ExportNothingScheduled = 1,  // no night is registered
    ExportSchedulerFailed = 2,   // the scheduler could not be read
    ExportFileFailed = 3,        // no file given, or it could not be written
};

}  // namespace dt
