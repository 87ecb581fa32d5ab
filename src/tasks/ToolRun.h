#pragma once
// How a task starts its tool: the command line logged as started, the wait
// under the time limit the user set (TaskTimeLimit) and what is left of the
// run's, and one log line when the tool could not be started, ended with an
// error or was ended at the limit. The tool's outcome is given back for the
// task's result. The run goes on with the next task whatever happened.
#include <functional>
#include <optional>
#include <string>

#include "core/RunContext.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/basWaitProcessExit.h"

namespace dt {

// The limit the TaskTimeLimit setting gives a tool started now in this run;
// the whole run's limit, when it comes first, bounds it as well.
ToolTimeLimit TaskTimeLimit(RunContext& run);

// A task's run of its tool, under the TaskTimeLimit setting; the tool's
// outcome ("終了" for one that was not waited for).
TaskOutcome RunTool(RunContext& run, const std::string& commandLine);
// The same under the given limit.
TaskOutcome RunTool(RunContext& run, const std::string& commandLine, const ToolTimeLimit& limit);

// A program a task starts that is no tool of the system (a plug-in's host):
// its limit, its current folder, and how its end reads: the line left in
// the log after it (nothing when all went well) and the task's outcome. The
// start line and the limit's line are a tool's; the user's キャンセル ends
// it and everything it started.
struct HostedRun {
    ToolTimeLimit Limit;
    std::string Folder;  // empty: this program's current folder
    std::function<std::optional<std::string>(const ProcessOutcome&)> LogLine;
    std::function<std::optional<TaskOutcome>(const ProcessOutcome&)> Outcome;
};
TaskOutcome RunHosted(RunContext& run, const std::string& commandLine, const HostedRun& hosted);

// A tool's own window opened from a settings dialog, which the user watches
// and closes: logged the same way, with no limit and no task outcome.
ProcessOutcome RunToolWindow(const std::string& commandLine);

}  // namespace dt
