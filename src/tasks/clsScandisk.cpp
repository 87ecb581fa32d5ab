#include "tasks/clsScandisk.h"

#include <windows.h>

#include "platform/ValueText.h"
#include "core/StartupValues.h"
#include "platform/TextRules.h"
#include "tasks/DriveSelection.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/ToolRun.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"
#include "tasks/frmScandisk.h"

namespace dt {

namespace {

std::string ToolPath() { return JoinPath(GetWindowsFolder(), "SCANDSKW.EXE"); }

}  // namespace

clsScandisk::clsScandisk() : BuiltinTask("スキャンディスク", "Scandisk", KindScandisk) { PrivateReadSetting(); }

clsScandisk::~clsScandisk() { SaveOnDestroy(); }

bool clsScandisk::Exist() { return FileExist(ToolPath()); }

std::string clsScandisk::CommandLine() const {
    return ToolCommandLine(ToolPath(), ScandiskOptions(Mode, SageNo, AutoRepair, AllHDD,
                                                       ScandiskDriveList(Drives, DriveTypeOf)));
}

TaskOutcome clsScandisk::Run(RunContext& run) { return RunTool(run, CommandLine()); }

void clsScandisk::ShowSetting() {
    frmScandisk dialog;
    if (!dialog.Load(GetActiveWindow())) return;
    dialog.SelectMode(Mode);
    dialog.ShowDrives(Drives);
    dialog.Check(frmScandisk::IdChkAuto, AutoRepair);
    dialog.Check(frmScandisk::IdChkAllHDD, AllHDD);
    if (!dialog.ShowWindow()) return;
    // A stored mode without an option stays as it was when none is chosen.
    if (dialog.SelectedMode() >= 0) Mode = dialog.SelectedMode();
    dialog.TakeDrives(Drives);
    AutoRepair = dialog.Checked(frmScandisk::IdChkAuto);
    AllHDD = dialog.Checked(frmScandisk::IdChkAllHDD);
}

void clsScandisk::PrivateReadSetting() {
    BuiltinTask::PrivateReadSetting();
    Mode = TextToInt16(ReadKey("Mode", "0"), 0);
    Drives = LoadDriveSelection(ReadKey("SelectDrive", std::string(26, '1')));
    AutoRepair = TextToBool(ReadKey("AutoRepair", "False"), false);
    AllHDD = TextToBool(ReadKey("AllHDD", "True"), true);
}

void clsScandisk::PrivateSaveSetting() {
    BuiltinTask::PrivateSaveSetting();
    SaveKey("Mode", std::to_string(Mode));
    SaveKey("SelectDrive", DriveSelectionText(Drives));
    SaveKey("AutoRepair", BoolText(AutoRepair));
    SaveKey("AllHDD", BoolText(AllHDD));
}

std::string clsScandisk::Settings(const std::string& name) {
    if (EqualsIgnoreCase(name, "Mode")) return std::to_string(Mode);
    if (EqualsIgnoreCase(name, "SelectDrives")) return DriveSelectionText(Drives);
    if (EqualsIgnoreCase(name, "AutoRepair")) return BoolText(AutoRepair);
    if (EqualsIgnoreCase(name, "AllHDD")) return BoolText(AllHDD);
    return {};
}

}  // namespace dt
