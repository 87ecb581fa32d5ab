#include "mmcdefrag/clsDefragMMC.h"

#include <windows.h>

#include "core/AppLog.h"
#include "mmcdefrag/basDefragMMC.h"
#include "mmcdefrag/basDusktender2000.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"
#include "platform/WinHandles.h"
#include "tasks/DriveSelection.h"
#include "tasks/basFileExist.h"
#include "tasks/basGetFolder.h"
#include "tasks/basGetOSVersion.h"
#include "tasks/frmDefragXP.h"

namespace dt {

namespace {

constexpr DWORD kWindowPollMs = 50;

std::string ConsolePath() { return JoinPath(GetSystemFolder(), "mmc.exe"); }
std::string SnapInPath() { return JoinPath(GetSystemFolder(), "dfrg.msc"); }

// mmc.exe found by the system's program search, the snap-in by its full path.
std::string CommandLine() {
    const std::string snapIn = SnapInPath();
    return "mmc.exe " + (snapIn.find(' ') == std::string::npos ? snapIn : "\"" + snapIn + "\"");
}

// The started tool: its process (to see it end before its windows come)
// and id; no process and the system's error when it could not start.
struct StartedTool {
    UniqueHandle Process;
    DWORD Id = 0;
    DWORD Error = 0;
};

StartedTool StartTool(const std::string& commandLine) {
    StartedTool tool;
    std::wstring line = Widen(commandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        tool.Error = GetLastError();
        return tool;
    }
    const UniqueHandle thread(process.hThread);
    tool.Process.reset(process.hProcess);
    tool.Id = process.dwProcessId;
    return tool;
}

bool Ended(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

DWORD LimitMs(uint32_t seconds) { return seconds * 1000; }

// Closes a defragmenter that is already open, once a second until none is
// left; false when one is still there at the limit.
bool CloseOldInstance(const DefragWaitLimits& limits) {
    const DWORD start = GetTickCount();
    while (GetDefragWindowHandles()) {
        if (GetTickCount() - start >= LimitMs(limits.LaunchSeconds)) {
            AddLog(WaitLimitLine("起動中のデフラグの終了待ち", limits.LaunchSeconds));
            return false;
        }
        CloseDefragWindow();
        PumpFor(1000);
    }
    return true;
}

// The new tool's main frame, then its button and list; false when it closes
// first or the limit passes.
bool WaitForToolWindows(const StartedTool& tool, const DefragWaitLimits& limits) {
    const DWORD start = GetTickCount();
    const auto left = [&] {
        const DWORD spent = GetTickCount() - start;
        return spent >= LimitMs(limits.LaunchSeconds) ? 0 : LimitMs(limits.LaunchSeconds) - spent;
    };
    HANDLE process = tool.Process.get();
    if (!PumpUntil([process] { return IsDefragWindowOpen() || Ended(process); }, kWindowPollMs, left())) {
        AddLog(WaitLimitLine("デフラグのウィンドウ表示待ち", limits.LaunchSeconds));
        return false;
    }
    // A tool that ends before its window comes up will not show one.
    if (!IsDefragWindowOpen()) {
        AddLog("デフラグがウィンドウを表示せずに終了しました");
        return false;
    }
    while (!GetDefragWindowHandles()) {
        PumpFor(1000);
        if (!IsDefragWindowOpen()) return false;
        if (left() == 0) {
            AddLog(WaitLimitLine("デフラグのウィンドウ表示待ち", limits.LaunchSeconds));
            CloseDefragWindow();
            return false;
        }
    }
    return true;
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

void clsDefragMMC::Run() { RunAutomation(); }

bool clsDefragMMC::RunAutomation() {
    ResetDefragMMC();
    DefragLimits = Limits;

    AddLog("現在起動中のデフラグの終了処理 - 開始");
    if (!DialogTimer.Running()) StartDialogTimer();
    const bool oldClosed = CloseOldInstance(Limits);
    if (DialogTimer.Running()) {
        DialogTimer.Stop();
        AddLog("ダイアログ自動応答タイマー終了");
    }
    AddLog("現在起動中のデフラグの終了処理 - 終了");
    if (!oldClosed) return false;
    // A tick of the dialog timer above that found no tool is no end of this run.
    DefragEnd = false;

    const std::string commandLine = CommandLine();
    const StartedTool tool = StartTool(commandLine);
    if (!tool.Process) {
        AddLog("起動できませんでした(エラー" + std::to_string(tool.Error) + "):" + commandLine);
        return false;
    }
    AddLog("デフラグを起動 TaskID:" + std::to_string(tool.Id));
    if (!WaitForToolWindows(tool, Limits)) return false;

    // Nobody changes the selection by hand while the automation works.
    SetWindowEnabledStyle(hWndDriveList, false);
    AddLog("リストビューを無効化");
    StartFirstTimer();

    if (!PumpUntil([] { return DefragEnd; }, kWindowPollMs, LimitMs(Limits.RunSeconds))) {
        AddLog(WaitLimitLine("デフラグの完了待ち", Limits.RunSeconds));
        CloseDefragWindow();
        DefragEnd = true;
    }
    StopTimersForGood();
    return true;
}

void clsDefragMMC::ShowSetting() { EditDriveSelection(GetActiveWindow(), Drives); }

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
