#include "tasks/clsDefrag.h"

#include "core/StartupValues.h"
#include "platform/TextRules.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/ToolRun.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"

namespace dt {

namespace {

std::string ToolPath() { return JoinPath(GetWindowsFolder(), "defrag.exe"); }

}  // namespace

clsDefrag::clsDefrag() : BuiltinTask("デフラグ", "Defrag", KindDefrag) { PrivateReadSetting(); }

clsDefrag::~clsDefrag() { SaveOnDestroy(); }

bool clsDefrag::Exist() { return FileExist(ToolPath()); }

TaskOutcome clsDefrag::Run(RunContext& run) {
    return RunTool(run, ToolCommandLine(ToolPath(), DefragRunOptions(SageNo)));
}

// The main window waits, still repainting, until the settings window is closed.
void clsDefrag::ShowSetting() { RunToolWindow(ToolCommandLine(ToolPath(), SageSetOptions(SageNo))); }

}  // namespace dt
