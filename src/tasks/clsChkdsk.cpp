#include "tasks/clsChkdsk.h"

#include <windows.h>

#include "platform/ValueText.h"
#include "platform/TextRules.h"
#include "tasks/DriveSelection.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/ToolRun.h"
#include "tasks/basChkdsk.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"
#include "tasks/frmChkdsk.h"

namespace dt {

namespace {

std::string ToolPath() { return JoinPath(GetSystemFolder(), "CHKDSK.EXE"); }

// The answer timer lives exactly as long as one drive's check.
class AnswerTimerScope {
public:
    AnswerTimerScope() { StartChkdskTimer(); }
    ~AnswerTimerScope() { StopChkdskTimer(); }
    AnswerTimerScope(const AnswerTimerScope&) = delete;
    AnswerTimerScope& operator=(const AnswerTimerScope&) = delete;
};

}  // namespace

clsChkdsk::clsChkdsk() : BuiltinTask("チェックディスク", "Chkdsk", KindChkdsk) { PrivateReadSetting(); }

clsChkdsk::~clsChkdsk() { SaveOnDestroy(); }

bool clsChkdsk::Exist() { return FileExist(ToolPath()); }

// One run per drive; the task's outcome is the heaviest of theirs.
TaskOutcome clsChkdsk::Run(RunContext& run) {
    TaskOutcome outcome;
    for (const std::string& options : ChkdskDriveOptions(Drives, AutoRepair)) {
        const AnswerTimerScope answering;
        outcome = HeavierOutcome(outcome, RunTool(run, ToolCommandLine(ToolPath(), options)));
    }
    return outcome;
}

void clsChkdsk::ShowSetting() {
    frmChkdsk dialog;
    if (!dialog.Load(GetActiveWindow())) return;
    dialog.ShowDrives(Drives);
    dialog.Check(frmChkdsk::IdChkAuto, AutoRepair);
    dialog.Check(frmChkdsk::IdChkReCheck, ReCheck);
    if (!dialog.ShowWindow()) return;
    dialog.TakeDrives(Drives);
    AutoRepair = dialog.Checked(frmChkdsk::IdChkAuto);
    ReCheck = dialog.Checked(frmChkdsk::IdChkReCheck);
}

void clsChkdsk::PrivateReadSetting() {
    BuiltinTask::PrivateReadSetting();
    Drives = LoadDriveSelection(ReadKey("SelectDrive", std::string(26, '1')));
    AutoRepair = TextToBool(ReadKey("AutoRepair", "False"), false);
    ReCheck = TextToBool(ReadKey("ReCheck", "True"), true);
}

void clsChkdsk::PrivateSaveSetting() {
    BuiltinTask::PrivateSaveSetting();
    SaveKey("SelectDrive", DriveSelectionText(Drives));
    SaveKey("AutoRepair", BoolText(AutoRepair));
    SaveKey("ReCheck", BoolText(ReCheck));
}

std::string clsChkdsk::Settings(const std::string& name) {
    if (EqualsIgnoreCase(name, "SelectDrives")) return DriveSelectionText(Drives);
    if (EqualsIgnoreCase(name, "AutoRepair")) return BoolText(AutoRepair);
    if (EqualsIgnoreCase(name, "ReCheck")) return BoolText(ReCheck);
    return {};
}

}  // namespace dt
