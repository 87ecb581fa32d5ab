#pragma once
// How a task starts its tool: the command line logged as started, the wait
// under the time limit the user set (TaskTimeLimit), and one log line when the
// tool could not be started, ended with an error or was ended at the limit.
// The tool's outcome is reported for the task's result. The run goes on with
// the next task whatever happened.
#include <functional>
#include <optional>
#include <string>

#include "tasks/ToolCommandLines.h"
#include "tasks/basWaitProcessExit.h"

namespace dt {

// The limit the TaskTimeLimit setting gives a tool started now.
ToolTimeLimit TaskTimeLimit();

// A task's run of its tool, under the TaskTimeLimit setting.
ProcessOutcome RunTool(const std::string& commandLine);
// The same under the given limit.
ProcessOutcome RunTool(const std::string& commandLine, const ToolTimeLimit& limit);

// A program a task starts that is no tool of the system (a plug-in's host):
// its limit, whether the user can end it, its current folder, and how its
// end reads: the line left in the log after it (nothing when all went well)
// and the task's outcome. The start line and the limit's line are a tool's.
struct HostedRun {
    ToolTimeLimit Limit;
    // Asked while it runs: true ends it and everything it started.
    std::function<bool()> Cancelled;
    std::string Folder;  // empty: this program's current folder
    std::function<std::optional<std::string>(const ProcessOutcome&)> LogLine;
    std::function<std::optional<TaskOutcome>(const ProcessOutcome&)> Outcome;
};
ProcessOutcome RunHosted(const std::string& commandLine, const HostedRun& run);

// A tool's own window opened from a settings dialog, which the user watches
// and closes: logged the same way, with no limit and no task outcome.
ProcessOutcome RunToolWindow(const std::string& commandLine);

}  // namespace dt
