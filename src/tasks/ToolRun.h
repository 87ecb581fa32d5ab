#pragma once
// How a task starts its tool: the command line logged as started, the wait
// under the time limit the user set (TaskTimeLimit), and one log line when the
// tool could not be started, ended with an error or was ended at the limit.
// The tool's outcome is reported for the task's result. The run goes on with
// the next task whatever happened.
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

// A tool's own window opened from a settings dialog, which the user watches
// and closes: logged the same way, with no limit and no task outcome.
ProcessOutcome RunToolWindow(const std::string& commandLine);

}  // namespace dt
