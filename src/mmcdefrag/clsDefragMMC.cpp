#include "mmcdefrag/clsDefragMMC.h"

#include <windows.h>

#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/TaskOutcome.h"
#include "mmcdefrag/basDefragMMC.h"
#include "mmcdefrag/basDusktender2000.h"
#include "platform/CallbackBoundary.h"
#include "platform/MessagePump.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"
#include "tasks/DriveSelection.h"
#include "tasks/StartedProcess.h"
#include "tasks/ToolCommandLines.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"
#include "tasks/basGetOSVersion.h"
#include "tasks/frmDefragXP.h"

namespace dt {

namespace {

constexpr DWORD kWindowPollMs = 50;
constexpr DWORD kLookEveryMs = 1000;
constexpr DWORD kToolCloseMs = kToolCloseSeconds * 1000;

std::string ConsolePath() { return JoinPath(GetSystemFolder(), "mmc.exe"); }
std::string SnapInPath() { return JoinPath(GetSystemFolder(), "dfrg.msc"); }

// mmc.exe found by the system's program search, the snap-in by its full path.
std::string CommandLine() {
    const std::string snapIn = SnapInPath();
    return "mmc.exe " + (snapIn.find(' ') == std::string::npos ? snapIn : "\"" + snapIn + "\"");
}

DWORD LimitMs(uint32_t seconds) { return seconds * 1000; }

// True at the first call, then about once a second: for a look that logs
// what it finds, inside a wait that watches more often.
class OncePerSecond {
public:
    bool Due() {
        const DWORD now = GetTickCount();
        // A wait may wake a little early: the slack keeps the pace at one a second.
        if (looked_ && now - last_ < kLookEveryMs - kWindowPollMs) return false;
        looked_ = true;
        last_ = now;
        return true;
    }

private:
    bool looked_ = false;
    DWORD last_ = 0;
};

// Closes a defragmenter that is already open, once a second until none is
// left: None, or the limit that passed first.
DefragStop CloseOldInstance(const DefragWaitLimits& limits) {
    OncePerSecond look;
    const auto noneLeft = [&look] {
        if (!look.Due()) return false;
        if (!GetDefragWindowHandles()) return true;
        CloseDefragWindow();
        return false;
    };
    if (PumpUntil(noneLeft, kWindowPollMs, WithinTaskTime(LimitMs(limits.LaunchSeconds)))) return DefragStop::None;
    if (TaskTimeOver()) {
        StopAtTaskTimeLimit();
        return DefragStop::TaskTimeLimit;
    }
    AddLog(WaitLimitLine("起動中のデフラグの終了待ち", limits.LaunchSeconds));
    return DefragStop::WaitLimit;
}

// The old defragmenter, asked to close all along, gets a few seconds more;
// then its process, found through its main frame, is ended.
void EndOldInstance() {
    DWORD processId = 0;
    if (!hWndMMCMain || !GetWindowThreadProcessId(hWndMMCMain, &processId)) return;
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    if (!process) {
        AddLog("起動中のデフラグを終了できませんでした");
        return;
    }
    if (PumpUntilSignaled(process.get(), kToolCloseMs)) return;
    const bool ended = TerminateProcess(process.get(), 1) && PumpUntilSignaled(process.get(), kToolCloseMs);
    AddLog(ended ? "起動中のデフラグを強制終了しました" : "起動中のデフラグを終了できませんでした");
}

BOOL CALLBACK PostCloseToProcessWindow(HWND window, LPARAM processId) {
    RanWithoutException([&] {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == static_cast<DWORD>(processId)) PostMessageW(window, WM_CLOSE, 0, 0);
    });
    return TRUE;
}

// The new tool's main frame, then its button and list (looked for once a
// second): None, or why the wait ended without them.
DefragStop WaitForToolWindows(const StartedProcess& tool, const DefragWaitLimits& limits) {
    bool frameSeen = false;
    bool gone = false;
    OncePerSecond look;
    const auto ready = [&] {
        if (!IsDefragWindowOpen()) {
            gone = frameSeen || tool.Ended();
            return gone;
        }
        frameSeen = true;
        return look.Due() && GetDefragWindowHandles();
    };
    if (PumpUntil(ready, kWindowPollMs, WithinTaskTime(LimitMs(limits.LaunchSeconds)))) {
        if (!gone) return DefragStop::None;
        // A tool that ends before its window comes up will not show one.
        if (!frameSeen) AddLog("デフラグがウィンドウを表示せずに終了しました");
        return DefragStop::ToolEnded;
    }
    if (TaskTimeOver()) {
        StopAtTaskTimeLimit();
        return DefragStop::TaskTimeLimit;
    }
    AddLog(WaitLimitLine("デフラグのウィンドウ表示待ち", limits.LaunchSeconds));
    // Whatever windows it has are asked to close.
    EnumWindows(PostCloseToProcessWindow, static_cast<LPARAM>(tool.Id()));
    return DefragStop::WaitLimit;
}

// Ends the tool and everything it started: at once, or after a few seconds
// for a tool that was asked to close or whose window has gone.
void EndTool(StartedProcess& tool, bool atOnce) {
    if (tool.Ended()) return;
    if (!atOnce && PumpUntilSignaled(tool.Process(), kToolCloseMs)) return;
    AddLog(tool.EndAll() ? kToolForcedEndLine : kToolNotEndedLine);
}

void StopTimersForGood() {
    AddLog("全タイマー終了");
    StopDefragTimers();
}

}  // namespace

clsDefragMMC::clsDefragMMC() : BuiltinTask("デフラグ(MMC)", "Defrag(MMC)", KindDefragMMC) { PrivateReadSetting(); }

clsDefragMMC::~clsDefragMMC() {
    try {
        StopTimersForGood();
    } catch (...) {
        // A task going away must not take the program with it.
    }
    SaveOnDestroy();
}

// Only Windows 2000 drives this snap-in through these windows.
bool clsDefragMMC::Exist() {
    return GetOSVersion() == OsWin2000 && FileExist(ConsolePath()) && FileExist(SnapInPath());
}

TaskOutcome clsDefragMMC::Run(RunContext& run) { return RunAutomation(run); }

TaskOutcome clsDefragMMC::RunAutomation(RunContext& run) {
    ResetDefragMMC();
    DefragLimits = Limits;
    const std::string commandLine = CommandLine();
    StartTaskClock(run, ReadTaskTimeLimitMinutes(), commandLine);
    // A late tick after the task must not reach a run that has moved on.
    struct RunLeft {
        ~RunLeft() { TaskClock.Run = nullptr; }
    } runLeft;

    AddLog("現在起動中のデフラグの終了処理 - 開始");
    if (!DialogTimer.Running()) StartDialogTimer();
    const DefragStop oldInstance = CloseOldInstance(Limits);
    if (DialogTimer.Running()) {
        DialogTimer.Stop();
        AddLog("ダイアログ自動応答タイマー終了");
    }
    AddLog("現在起動中のデフラグの終了処理 - 終了");
    if (oldInstance != DefragStop::None) {
        EndOldInstance();
        return DefragOutcome(oldInstance, 0);
    }
    // A tick of the dialog timer above that found no tool is no end of this run.
    DefragEnd = false;
    DefragStopReason = DefragStop::None;

    AddLog(ToolStartLogLine(commandLine));
    StartedProcess tool;
    if (!tool.Start(commandLine, SW_SHOWNORMAL)) {
        const ProcessOutcome notStarted{.What = ProcessOutcome::NotStarted, .Error = tool.StartError()};
        if (const auto line = ToolOutcomeLogLine(notStarted, commandLine)) AddLog(*line);
        return {TaskOutcome::StartFailed, tool.StartError()};
    }
    AddLog("デフラグを起動 TaskID:" + std::to_string(tool.Id()));
    DefragStop stop = WaitForToolWindows(tool, Limits);
    const bool windowsFound = stop == DefragStop::None;
    // Nobody changes the selection by hand while the automation works.
    if (windowsFound && SetWindowEnabledStyle(hWndDriveList, false)) {
        AddLog("リストビューを無効化");
        StartFirstTimer();
        if (!PumpUntil([] { return DefragEnd; }, kWindowPollMs, WithinTaskTime(LimitMs(Limits.RunSeconds)))) {
            if (TaskTimeOver()) {
                StopAtTaskTimeLimit();
            } else {
                AddLog(WaitLimitLine("デフラグの完了待ち", Limits.RunSeconds));
                CloseDefragWindow();
                StopAutomation(DefragStop::WaitLimit);
            }
        }
        StopTimersForGood();
    }
    if (windowsFound) stop = DefragStopReason;

    if (stop == DefragStop::Fault) CloseDefragWindow();
    EndTool(tool, EndsToolAtOnce(stop));
    return DefragOutcome(stop, tool.Ended() ? tool.ExitCode() : 0);
}

void clsDefragMMC::ShowSetting() { EditDriveSelection(GetActiveWindow(), Drives, "builtin.htm#defragmmc"); }

void clsDefragMMC::PrivateReadSetting() {
    BuiltinTask::PrivateReadSetting();
    Drives = LoadDriveSelection(ReadKey("SelectDrive", std::string(26, '1')));
    const DefragWaitLimits defaults;
    Limits.LaunchSeconds =
        WaitLimitFromText(ReadKey("LaunchWaitSeconds", std::to_string(defaults.LaunchSeconds)), defaults.LaunchSeconds);
    Limits.ButtonSeconds =
        WaitLimitFromText(ReadKey("ButtonWaitSeconds", std::to_string(defaults.ButtonSeconds)), defaults.ButtonSeconds);
    Limits.RunSeconds =
        WaitLimitFromText(ReadKey("RunWaitSeconds", std::to_string(defaults.RunSeconds)), defaults.RunSeconds);
}

void clsDefragMMC::PrivateSaveSetting() {
    BuiltinTask::PrivateSaveSetting();
    SaveKey("SelectDrive", DriveSelectionText(Drives));
    SaveKey("LaunchWaitSeconds", std::to_string(Limits.LaunchSeconds));
    SaveKey("ButtonWaitSeconds", std::to_string(Limits.ButtonSeconds));
    SaveKey("RunWaitSeconds", std::to_string(Limits.RunSeconds));
}

std::string clsDefragMMC::Settings(const std::string& name) {
    return EqualsIgnoreCase(name, "SelectDrives") ? DriveSelectionText(Drives) : std::string();
}

}  // namespace dt
