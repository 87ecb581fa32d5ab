#include "tasks/ToolRun.h"

#include "core/AppLog.h"
#include "tasks/ToolCommandLines.h"

namespace dt {

ProcessOutcome RunTool(const std::string& commandLine) {
    AddLog(ToolStartLogLine(commandLine));
    const ProcessOutcome outcome = StartProcessAndWait(commandLine);
    if (const auto problem = ToolOutcomeLogLine(outcome, commandLine)) AddLog(*problem);
    return outcome;
}

}  // namespace dt
