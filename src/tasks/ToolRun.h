#pragma once
// How a built-in task starts its tool: the command line logged as started,
// the wait, and one log line when the tool could not be started or ended with
// an error. The run goes on with the next task whatever happened.
#include <string>

#include "tasks/basWaitProcessExit.h"

namespace dt {

ProcessOutcome RunTool(const std::string& commandLine);

}  // namespace dt
