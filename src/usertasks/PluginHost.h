#pragma once
// A plug-in's Run in a process of its own: the host DTHOST.exe beside the
// program loads the plug-in through its own DTPLUG.dll as the program does
// and calls Run. The host is started like every tool (the start line, a job
// for it and whatever it starts, the TaskTimeLimit), in the program folder,
// and ended by キャンセル; the window lives meanwhile. A fault in the
// plug-in ends the host, never the program.
#include <memory>
#include <string>

#include "core/RunContext.h"
#include "core/TaskOutcome.h"
#include "platform/Seam.h"

namespace dt {

// Where the host is: beside the program. Tests put their build's host here.
struct PluginHostProgram {
    std::string Path;
};
extern Seam<PluginHostProgram> PluginHostSeam;

// Runs the plug-in at pluginPath (fileName: its name in the log) in the
// host within the run (its limit, its キャンセル); logs what went wrong and
// returns the task's outcome.
TaskOutcome RunPluginInHost(RunContext& run, const std::string& pluginPath, const std::string& fileName);

}  // namespace dt
