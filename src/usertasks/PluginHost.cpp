#include "usertasks/PluginHost.h"

#include "platform/ProgramFolder.h"
#include "platform/TextRules.h"
#include "tasks/ToolRun.h"
#include "usertasks/PluginHostProtocol.h"
#include "usertasks/PluginRules.h"

namespace dt {

namespace {

std::shared_ptr<PluginHostProgram> HostBesideProgram() {
    return std::make_shared<PluginHostProgram>(PluginHostProgram{JoinPath(ProgramFolder(), PluginHostFileName)});
}

// The folder, without its last backslash unless it is a drive's root.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash);
}

}  // namespace

constinit Seam<PluginHostProgram> PluginHostSeam(HostBesideProgram);

TaskOutcome RunPluginInHost(RunContext& run, const std::string& pluginPath, const std::string& fileName) {
    const std::string host = PluginHostSeam.Get().Path;
    const std::string hostFolder = FolderOf(host);
    const std::string commandLine = PluginHostCommandLine(host, pluginPath);
    HostedRun hosted;
    hosted.Limit = TaskTimeLimit(run);
    // The program folder, where the program itself looks for a plug-in's helper DLLs.
    hosted.Folder = hostFolder;
    hosted.LogLine = [&](const ProcessOutcome& outcome) {
        return PluginRunLogLine(outcome, commandLine, fileName, hostFolder);
    };
    hosted.Outcome = PluginRunTaskOutcome;
    return RunHosted(run, commandLine, hosted);
}

}  // namespace dt
