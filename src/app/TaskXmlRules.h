#pragma once
// The night as a task of the Task Scheduler's second interface (Vista and
// later): the task's XML built from the job the schedule dialog makes, the
// job read back from a registered task's XML, and the maximum run time
// changed in place. No Windows calls.
#include <cstdint>
#include <optional>
#include <string>

#include "app/ScheduleRules.h"
#include "core/LogRules.h"

namespace dt {

// The task's XML (UTF-8 here; it declares UTF-16, the form it takes in a
// file and in the scheduler's calls): the program with its parameters in
// its folder, the job's calendar trigger from startDate ("YYYY-MM-DD") on,
// the user's own interactive token at the highest run level, waking the
// machine when the job does, a second start ignored while one runs, and the
// job's maximum run time (none for kNoMaxRunTime).
std::string TaskXml(const ScheduledJob& job, const std::string& startDate);
// A day as the trigger's start takes it: "2026-12-14".
std::string TaskDate(const LocalTime& day);

// The job a registered task's XML describes, as far as it does: a part the
// XML lacks keeps its empty value (a task without a trigger reads with no
// day). Nothing when the text is no task at all.
std::optional<ScheduledJob> JobOfTaskXml(const std::string& xml);

// The same XML with the maximum run time (Settings' ExecutionTimeLimit) set
// to maxRunMilliseconds, everything else as it was; nothing when the XML has
// no Settings to hold it.
std::optional<std::string> WithExecutionTimeLimit(const std::string& xml, uint32_t maxRunMilliseconds);

// A run time as the schema's duration ("PT10H33M", "PT0S" for none), whole
// seconds rounded up; and back (days, hours, minutes, seconds), kNoMaxRunTime for PT0S.
std::string TaskDuration(uint32_t maxRunMilliseconds);
std::optional<uint32_t> ParseTaskDuration(const std::string& text);

}  // namespace dt
