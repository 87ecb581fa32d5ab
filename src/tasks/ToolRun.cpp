#include "tasks/ToolRun.h"

#include <windows.h>

#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/RunDeadline.h"
#include "core/TaskOutcome.h"

namespace dt {

namespace {

// The start line, the wait, the limit's line when it is reached.
ProcessOutcome StartAndWait(const std::string& commandLine, const ToolTimeLimit& limit,
                            const std::function<bool()>& cancelled, const std::string& folder) {
    AddLog(ToolStartLogLine(commandLine));
    ProcessWait wait;
    wait.LimitMs = limit.Milliseconds;
    wait.AtLimit = [&] {
        if (limit.WholeRun)
            NoteRunLimitReached();
        else
            AddLog(TimeLimitLogLine(limit.Minutes, commandLine));
    };
    wait.Cancelled = cancelled;
    wait.Folder = folder;
    return StartProcessAndWait(commandLine, wait);
}

ProcessOutcome StartLogged(const std::string& commandLine, const ToolTimeLimit& limit) {
    const ProcessOutcome outcome = StartAndWait(commandLine, limit, {}, {});
    if (const auto problem = ToolOutcomeLogLine(outcome, commandLine)) AddLog(*problem);
    return outcome;
}

}  // namespace

ToolTimeLimit TaskTimeLimit() {
    ToolTimeLimit limit = TimeLimitFromMinutes(ReadTaskTimeLimitMinutes());
    // The whole run's limit, when it comes first, bounds the tool as well.
    if (const auto left = RunDeadlineRemainingMs(GetTickCount()); left && *left < limit.Milliseconds) {
        limit.Milliseconds = *left;
        limit.WholeRun = true;
    }
    return limit;
}

ProcessOutcome RunTool(const std::string& commandLine) { return RunTool(commandLine, TaskTimeLimit()); }

ProcessOutcome RunTool(const std::string& commandLine, const ToolTimeLimit& limit) {
    const ProcessOutcome outcome = StartLogged(commandLine, limit);
    if (const auto reported = ToolTaskOutcome(outcome)) ReportTaskOutcome(*reported);
    return outcome;
}

ProcessOutcome RunHosted(const std::string& commandLine, const HostedRun& run) {
    const ProcessOutcome outcome = StartAndWait(commandLine, run.Limit, run.Cancelled, run.Folder);
    if (run.LogLine)
        if (const auto problem = run.LogLine(outcome)) AddLog(*problem);
    if (run.Outcome)
        if (const auto reported = run.Outcome(outcome)) ReportTaskOutcome(*reported);
    return outcome;
}

ProcessOutcome RunToolWindow(const std::string& commandLine) { return StartLogged(commandLine, {}); }

}  // namespace dt
