#include "tasks/ToolRun.h"

#include <windows.h>

#include "core/AppLog.h"
#include "core/AppSettings.h"

namespace dt {

namespace {

// The start line, the wait, the limit's line when it is reached. A tool's
// window opened from a settings dialog belongs to no run; a tool is not
// ended by キャンセル (the run waits for it to end on its own), a plug-in's
// host is.
ProcessOutcome StartAndWait(RunContext* run, const std::string& commandLine, const ToolTimeLimit& limit,
                            bool cancellable, const std::string& folder) {
    AddLog(ToolStartLogLine(commandLine));
    ProcessWait wait;
    wait.LimitMs = limit.Milliseconds;
    wait.AtLimit = [&] {
        if (limit.WholeRun && run)
            run->NoteLimitReached();
        else
            AddLog(TimeLimitLogLine(limit.Minutes, commandLine));
    };
    if (run && cancellable) wait.Cancelled = [run] { return run->CancelRequested(); };
    wait.Folder = folder;
    return StartProcessAndWait(commandLine, wait);
}

ProcessOutcome StartLogged(RunContext* run, const std::string& commandLine, const ToolTimeLimit& limit) {
    const ProcessOutcome outcome = StartAndWait(run, commandLine, limit, false, {});
    if (const auto problem = ToolOutcomeLogLine(outcome, commandLine)) AddLog(*problem);
    return outcome;
}

}  // namespace

ToolTimeLimit TaskTimeLimit(RunContext& run) {
    ToolTimeLimit limit = TimeLimitFromMinutes(ReadTaskTimeLimitMinutes());
    if (const auto left = run.RemainingMs(); left && *left < limit.Milliseconds) {
        limit.Milliseconds = *left;
        limit.WholeRun = true;
    }
    return limit;
}

TaskOutcome RunTool(RunContext& run, const std::string& commandLine) {
    return RunTool(run, commandLine, TaskTimeLimit(run));
}

TaskOutcome RunTool(RunContext& run, const std::string& commandLine, const ToolTimeLimit& limit) {
    return ToolTaskOutcome(StartLogged(&run, commandLine, limit)).value_or(TaskOutcome{});
}

TaskOutcome RunHosted(RunContext& run, const std::string& commandLine, const HostedRun& hosted) {
    const ProcessOutcome outcome = StartAndWait(&run, commandLine, hosted.Limit, true, hosted.Folder);
    if (hosted.LogLine)
        if (const auto problem = hosted.LogLine(outcome)) AddLog(*problem);
    if (hosted.Outcome)
        if (const auto reported = hosted.Outcome(outcome)) return *reported;
    return {};
}

ProcessOutcome RunToolWindow(const std::string& commandLine) { return StartLogged(nullptr, commandLine, {}); }

}  // namespace dt
