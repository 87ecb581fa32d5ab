#include "tasks/clsDefragXP.h"

#include <windows.h>

#include "platform/TextRules.h"
#include "tasks/DriveSelection.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/ToolRun.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"
#include "tasks/basGetOSVersion.h"
#include "tasks/frmDefragXP.h"

namespace dt {

namespace {

std::string ToolPath() { return JoinPath(GetSystemFolder(), "DEFRAG.EXE"); }

}  // namespace

clsDefragXP::clsDefragXP() : BuiltinTask("デフラグ(XP)", "Defrag(XP)", KindDefragXP) { PrivateReadSetting(); }

clsDefragXP::~clsDefragXP() { SaveOnDestroy(); }

// Only XP has this defragmenter's command line, whatever file is present elsewhere.
bool clsDefragXP::Exist() { return GetOSVersion() == OsWinXP && FileExist(ToolPath()); }

// One run per drive; the task's outcome is the heaviest of theirs.
TaskOutcome clsDefragXP::Run(RunContext& run) {
    TaskOutcome outcome;
    for (const std::string& options : DefragXPDriveOptions(Drives))
        outcome = HeavierOutcome(outcome, RunTool(run, ToolCommandLine(ToolPath(), options)));
    return outcome;
}

void clsDefragXP::ShowSetting() { EditDriveSelection(GetActiveWindow(), Drives, "builtin.htm#defragxp"); }

void clsDefragXP::PrivateReadSetting() {
    BuiltinTask::PrivateReadSetting();
    Drives = LoadDriveSelection(ReadKey("SelectDrive", std::string(26, '1')));
}

void clsDefragXP::PrivateSaveSetting() {
    BuiltinTask::PrivateSaveSetting();
    SaveKey("SelectDrive", DriveSelectionText(Drives));
}

std::string clsDefragXP::Settings(const std::string& name) {
    return EqualsIgnoreCase(name, "SelectDrives") ? DriveSelectionText(Drives) : std::string();
}

}  // namespace dt
