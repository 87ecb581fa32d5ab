#include "tasks/ToolCommandLines.h"

#include "platform/TextRules.h"

namespace dt {

std::string ProgramForCommandLine(const std::string& programPath) {
    return programPath.find(' ') == std::string::npos ? programPath : "\"" + programPath + "\"";
}

std::string ToolCommandLine(const std::string& programPath, const std::string& options) {
    return ProgramForCommandLine(programPath) + " " + options;
}

std::string ToolStartLogLine(const std::string& commandLine) { return "起動:" + commandLine; }

std::optional<std::string> ToolOutcomeLogLine(const ProcessOutcome& outcome, const std::string& commandLine) {
    switch (outcome.What) {
    case ProcessOutcome::NotStarted:
        return "起動できませんでした(エラー" + std::to_string(outcome.Error) + "):" + commandLine;
    case ProcessOutcome::NotWaited:
        return "終了を待てませんでした:" + commandLine;
    case ProcessOutcome::Ended:
        if (outcome.ExitCode == 0) return std::nullopt;
        return "エラーで終了しました(終了コード" + std::to_string(outcome.ExitCode) + "):" + commandLine;
    case ProcessOutcome::Cancelled:
        return "キャンセルのため終了しました:" + commandLine;
    case ProcessOutcome::TimeLimit:
        break;
    }
    return std::nullopt;
}

std::string TimeLimitLogLine(int minutes, const std::string& commandLine) {
    return "時間制限(" + std::to_string(minutes) + "分)を超えたため終了します:" + commandLine;
}

std::optional<TaskOutcome> ToolTaskOutcome(const ProcessOutcome& outcome) {
    switch (outcome.What) {
    case ProcessOutcome::NotStarted:
        return TaskOutcome{TaskOutcome::StartFailed, outcome.Error};
    case ProcessOutcome::NotWaited:
        break;
    case ProcessOutcome::Ended:
        if (outcome.ExitCode == 0) return TaskOutcome{TaskOutcome::Success, 0};
        return TaskOutcome{TaskOutcome::ErrorExit, outcome.ExitCode};
    case ProcessOutcome::TimeLimit:
        return TaskOutcome{TaskOutcome::TimeLimit, 0};
    case ProcessOutcome::Cancelled:
        return TaskOutcome{TaskOutcome::Cancelled, 0};
    }
    return std::nullopt;
}

ToolTimeLimit TimeLimitFromMinutes(int minutes) {
    if (minutes <= 0) return {};
    // The longest wait that is not "no limit".
    constexpr uint64_t longest = NoTimeLimit - 1;
    const uint64_t ms = static_cast<uint64_t>(minutes) * 60000;
    return {minutes, static_cast<uint32_t>(ms < longest ? ms : longest)};
}

std::string ScandiskOptions(int16_t mode, int16_t sageNo, bool autoRepair, bool allHdd,
                            const std::string& driveList) {
    if (mode == 0) return "/SAGERUN:" + std::to_string(sageNo);
    if (mode != 1) return {};
    std::string options = "/N";
    if (autoRepair) options = TrimBlanks(options + " /P");
    options = TrimBlanks(options + " " + (allHdd ? std::string("/A") : driveList));
    return options;
}

std::string ScandiskDriveList(const DriveSelection& selection, const DriveTypeLookup& driveType) {
    std::string list;
    for (int i = 0; i < 26; ++i) {
        const char letter = DriveLetter(i);
        if (selection[static_cast<size_t>(i)] && IsSelectableDriveType(driveType(letter))) list += std::string(1, letter) + ":";
    }
    return list;
}

std::string DefragRunOptions(int16_t sageNo) { return "/SAGERUN:" + std::to_string(sageNo) + " "; }

std::string SageSetOptions(int16_t sageNo) { return "/SAGESET:" + std::to_string(sageNo); }

std::vector<char> SelectedDriveLetters(const DriveSelection& selection) {
    std::vector<char> letters;
    for (int i = 0; i < 26; ++i)
        if (selection[static_cast<size_t>(i)]) letters.push_back(DriveLetter(i));
    return letters;
}

std::vector<std::string> DefragXPDriveOptions(const DriveSelection& selection) {
    std::vector<std::string> runs;
    for (const char letter : SelectedDriveLetters(selection)) runs.push_back(std::string(1, letter) + ": -f");
    return runs;
}

std::vector<std::string> ChkdskDriveOptions(const DriveSelection& selection, bool autoRepair) {
    std::vector<std::string> runs;
    for (const char letter : SelectedDriveLetters(selection))
        runs.push_back(std::string(1, letter) + ": " + (autoRepair ? "/F" : ""));
    return runs;
}

bool IsChkdskConsole(const std::string& className, const std::string& title) {
    return className == "ConsoleWindowClass" && ToUpperAscii(title).find("CHKDSK.EXE") != std::string::npos;
}

unsigned ChkdskAnswerKey(bool reCheck) { return reCheck ? 0x59 : 0x4E; }

std::string NortonProgramPath(const std::string& installedFolder, bool navw32Present) {
    return JoinPath(installedFolder, navw32Present ? "NAVW32.exe" : "navwnt.exe");
}

std::string NortonOptions(int16_t path, const std::string& pathText, const std::string& commandLine) {
    std::string options;
    if (path == 0) options = "/A";
    else if (path == 1) options = "/L";
    else if (path == 2) options = pathText;
    return options + " /NORESULTS " + commandLine;
}

std::string AppendQuotedFolder(const std::string& pathText, const std::string& folder) {
    const bool endsInBlank = !pathText.empty() && pathText.back() == ' ';
    return pathText + (endsInBlank ? "" : " ") + "\"" + folder + "\"";
}

std::optional<std::string> NortonSettingProblem(int16_t path, const std::string& pathText) {
    if (path == 2 && TrimBlanks(pathText).empty()) return std::string("パスが指定されていません。");
    return std::nullopt;
}

}  // namespace dt
