#include "tasks/clsNortonAntiVirus.h"

#include <windows.h>

#include "platform/ValueText.h"
#include "platform/FolderText.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"
#include "platform/TextRules.h"
#include "platform/basReg.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/ToolRun.h"
#include "tasks/frmNortonAntiVirus.h"

namespace dt {

namespace {

// A normal file of exactly that name in the folder (a directory does not count).
bool HasProgramFile(const std::string& folder, const std::string& name) {
    WIN32_FIND_DATAW found{};
    const UniqueFind search(FindFirstFileW(Widen(JoinPath(folder, name)).c_str(), &found));
    return search && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::string NortonInstalledFolder() {
    return RegReadStringEitherView(HKEY_LOCAL_MACHINE, "SOFTWARE\\Symantec\\InstalledApps", "NAVNT");
}

clsNortonAntiVirus::clsNortonAntiVirus() : BuiltinTask("Norton AntiVirus", "NortonAntiVirus", KindNortonAntiVirus) {
    PrivateReadSetting();
}

clsNortonAntiVirus::~clsNortonAntiVirus() { SaveOnDestroy(); }

bool clsNortonAntiVirus::Exist() { return !NortonInstalledFolder().empty(); }

std::string clsNortonAntiVirus::CommandLineToRun() const {
    const std::string folder = FolderWithBackslash(NortonInstalledFolder());
    const std::string program = NortonProgramPath(folder, HasProgramFile(folder, "NAVW32.exe"));
    return ToolCommandLine(program, NortonOptions(Path, PathText, CommandLine));
}

TaskOutcome clsNortonAntiVirus::Run(RunContext& run) { return RunTool(run, CommandLineToRun()); }

void clsNortonAntiVirus::ShowSetting() {
    frmNortonAntiVirus dialog;
    if (!dialog.Load(GetActiveWindow())) return;
    dialog.SelectPath(Path);
    dialog.PathText(PathText);
    dialog.CommandText(CommandLine);
    if (!dialog.ShowWindow()) return;
    // A stored kind without an option stays as it was when none is chosen.
    if (dialog.SelectedPath() >= 0) Path = dialog.SelectedPath();
    PathText = dialog.PathText();
    CommandLine = dialog.CommandText();
}

void clsNortonAntiVirus::PrivateReadSetting() {
    BuiltinTask::PrivateReadSetting();
    Path = TextToInt16(ReadKey("Path", "1"), 1);
    PathText = ReadKey("PathText", "");
    CommandLine = ReadKey("CommandLine", "");
}

void clsNortonAntiVirus::PrivateSaveSetting() {
    BuiltinTask::PrivateSaveSetting();
    SaveKey("Path", std::to_string(Path));
    SaveKey("PathText", PathText);
    SaveKey("CommandLine", CommandLine);
}

std::string clsNortonAntiVirus::Settings(const std::string& name) {
    if (EqualsIgnoreCase(name, "Path")) return std::to_string(Path);
    if (EqualsIgnoreCase(name, "PathText")) return PathText;
    if (EqualsIgnoreCase(name, "Command")) return CommandLine;
    return {};
}

}  // namespace dt
