#pragma once
// The command lines the built-in tasks start their tools with, and the small
// text rules around them. No Windows calls: folders, drive types and file
// tests come in as values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/TaskOutcome.h"
#include "tasks/DriveSelectionRules.h"
#include "tasks/basWaitProcessExit.h"

namespace dt {

// A tool's program path as it goes into a command line: in double quotes when
// it holds a blank, so the system never tries "C:\Program.exe" first and the
// tool sees exactly its arguments; as it is otherwise.
std::string ProgramForCommandLine(const std::string& programPath);

// program + " " + options, the program quoted as above.
std::string ToolCommandLine(const std::string& programPath, const std::string& options);

// The log line before a tool starts, with the command line as started.
std::string ToolStartLogLine(const std::string& commandLine);
// The one line that tells what went wrong with it (not started, not waited
// for, ended with an error code, ended by キャンセル); nothing when it ended
// with 0 or was ended at its time limit (that line comes at the limit,
// before it is ended).
std::optional<std::string> ToolOutcomeLogLine(const ProcessOutcome& outcome, const std::string& commandLine);
// The line at the time limit: "時間制限(N分)を超えたため終了します:<command line>".
std::string TimeLimitLogLine(int minutes, const std::string& commandLine);
// The tool's outcome for the task's result; nothing for a tool that was not
// waited for.
std::optional<TaskOutcome> ToolTaskOutcome(const ProcessOutcome& outcome);

// The time limit of one tool's run: the minutes set (for the log) and the
// wait they allow.
struct ToolTimeLimit {
    int Minutes = 0;
    uint32_t Milliseconds = NoTimeLimit;
    bool WholeRun = false;  // the wait ends where the whole run's limit does (RunDeadline)
};
// The limit for the minutes of the TaskTimeLimit setting: none for 0 or less;
// minutes beyond what a wait can count (about 49 days) wait as long as it can.
ToolTimeLimit TimeLimitFromMinutes(int minutes);

// ScanDisk's options. Mode 0: "/SAGERUN:" and the Sage number. Mode 1: "/N",
// "/P" when repairing, then "/A" for all hard disks or the drive list
// ("C:D:"). Any other mode: empty.
std::string ScandiskOptions(int16_t mode, int16_t sageNo, bool autoRepair, bool allHdd,
                            const std::string& driveList);
// "C:D:F:": every selected letter whose drive is (now) a fixed or RAM drive.
std::string ScandiskDriveList(const DriveSelection& selection, const DriveTypeLookup& driveType);

// The Windows 9x defragmenter's run for the Sage number (with a final
// blank: its extra options are empty), and the options that open a 9x tool's
// own settings window for that number.
std::string DefragRunOptions(int16_t sageNo);
std::string SageSetOptions(int16_t sageNo);

// One run per selected drive, in letter order: "C: -f" for the XP
// defragmenter, "C: /F" or "C: " for CHKDSK.
std::vector<std::string> DefragXPDriveOptions(const DriveSelection& selection);
std::vector<std::string> ChkdskDriveOptions(const DriveSelection& selection, bool autoRepair);
// The letters of those runs, in the same order.
std::vector<char> SelectedDriveLetters(const DriveSelection& selection);

// A CHKDSK console: class "ConsoleWindowClass" exactly, "CHKDSK.EXE" anywhere
// in the title without regard to case.
bool IsChkdskConsole(const std::string& className, const std::string& title);
// The key CHKDSK's question is answered with: Y (0x59) or N (0x4E).
unsigned ChkdskAnswerKey(bool reCheck);

// The antivirus scanner: NAVW32.exe when it is in the folder, else navwnt.exe.
std::string NortonProgramPath(const std::string& installedFolder, bool navw32Present);
// "/A", "/L" or the folders, then " /NORESULTS", a blank and the further options.
std::string NortonOptions(int16_t path, const std::string& pathText, const std::string& commandLine);
// The folder box after a browse: a blank unless it already ends in one, then
// the folder in double quotes.
std::string AppendQuotedFolder(const std::string& pathText, const std::string& folder);
// The refusal of OK: option 2 with no folder given; nothing otherwise.
std::optional<std::string> NortonSettingProblem(int16_t path, const std::string& pathText);

}  // namespace dt
