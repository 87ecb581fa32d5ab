#include "tasks/ToolRun.h"

#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/TaskOutcome.h"

namespace dt {

namespace {

ProcessOutcome StartLogged(const std::string& commandLine, const ToolTimeLimit& limit) {
    AddLog(ToolStartLogLine(commandLine));
    const ProcessOutcome outcome = StartProcessAndWait(commandLine, limit.Milliseconds, [&] {
        AddLog(TimeLimitLogLine(limit.Minutes, commandLine));
    });
    if (const auto problem = ToolOutcomeLogLine(outcome, commandLine)) AddLog(*problem);
    return outcome;
}

}  // namespace

ToolTimeLimit TaskTimeLimit() { return TimeLimitFromMinutes(ReadTaskTimeLimitMinutes()); }

ProcessOutcome RunTool(const std::string& commandLine) { return RunTool(commandLine, TaskTimeLimit()); }

ProcessOutcome RunTool(const std::string& commandLine, const ToolTimeLimit& limit) {
    const ProcessOutcome outcome = StartLogged(commandLine, limit);
    if (const auto reported = ToolTaskOutcome(outcome)) ReportTaskOutcome(*reported);
    return outcome;
}

ProcessOutcome RunToolWindow(const std::string& commandLine) { return StartLogged(commandLine, {}); }

}  // namespace dt
