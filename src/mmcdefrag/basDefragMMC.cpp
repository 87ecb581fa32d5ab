#include "mmcdefrag/basDefragMMC.h"

#include <commctrl.h>

#include "core/AppLog.h"
#include "core/basApps.h"
#include "mmcdefrag/RemoteListView.h"
#include "mmcdefrag/ToolAnswer.h"
#include "mmcdefrag/basDusktender2000.h"
#include "mmcdefrag/basListView.h"
#include "platform/CallbackBoundary.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/TextRules.h"

namespace dt {

bool DefragEnd = false;
int16_t DriveIndex = 0;
ThreadTimer FirstTimer;
ThreadTimer SecondTimer;
ThreadTimer ThirdTimer;
ThreadTimer DialogTimer;
bool TimerBusy[4] = {};
DefragWaitLimits DefragLimits;
DefragStop DefragStopReason = DefragStop::None;
DefragTaskClock TaskClock;

namespace {

enum TimerSlot { First, Second, Third, Dialog };

constexpr int kRowTextBytes = 256;

// The chosen drives, read afresh through the task list.
std::string ChosenDrives() {
    if (DefragMMCTaskIndex < 0 || DefragMMCTaskIndex > TaskListUpper()) return std::string();
    return TaskLists[static_cast<size_t>(DefragMMCTaskIndex)].Settings("SelectDrives");
}

void Start(ThreadTimer& timer, const char* label, UINT intervalMs, TIMERPROC procedure) {
    timer.Start(intervalMs, procedure);
    AddLog(TimerStartLine(label, intervalMs, timer.Id()));
}

void Stop(ThreadTimer& timer, const char* line) {
    timer.Stop();
    AddLog(line);
}

// The row text of one row of the tool's list, empty when it cannot be read.
std::string ReadRow(RemoteListViewItem& record, RecordTextBuffer& text, int row) {
    text.Clear();
    record.mask = LVIF_TEXT;
    record.iItem = row;
    record.iSubItem = 0;
    record.pszText = text.Address();
    record.cchTextMax = static_cast<INT32>(text.Size());
    // A failed read may be a tool that stopped answering: asked once more.
    if (text.Data() && RemoteItems().GetItem(hWndDriveList, &record) != 0)
        ToolAnswers(hWndDriveList, "リストビューの項目の読み取り");
    return TrimAtNull(FromAnsi(std::string(text.Data() ? text.Data() : "", text.Size())));
}

// After the press: the tool has taken the drive once its button is disabled.
bool WaitForButtonDisabled() {
    AddLog("最適化ボタンの非活性化待ち");
    bool toolGone = false;
    const bool taken = PumpUntil(
        [&toolGone] {
            if (!IsWindowActive(hWndDefragButton)) return true;
            toolGone = !IsDefragWindowOpen();
            return toolGone;
        },
        50, WithinTaskTime(DefragLimits.ButtonSeconds * 1000));
    if (taken && !toolGone) {
        AddLog("最適化ボタンの非活性化確認完了");
        ++DriveIndex;
        return true;
    }
    if (toolGone) {
        AddLog("デフラグの終了を確認");
        return false;
    }
    if (TaskTimeOver()) {
        StopAtTaskTimeLimit();
        return false;
    }
    // A tool that never takes the drive would hold the night: end the automation.
    AddLog(WaitLimitLine("最適化ボタンの非活性化待ち", DefragLimits.ButtonSeconds));
    CloseDefragWindow();
    StopAutomation(DefragStop::WaitLimit);
    return false;
}

// A timer procedure's work, with the system's code on either side: an
// exception ends the automation (the run then ends the tool) rather than
// leaving it half-way between two timers.
template <class Work>
void TimerWork(Work&& work) {
    if (RanWithoutException(work)) return;
    RanWithoutException([] { AddLog(kAutomationFaultLine); });
    StopAutomation(DefragStop::Fault);
}

}  // namespace

bool SelectNextDrive() {
    const LetterSearch search = SearchNextLetter(ChosenDrives(), DriveIndex);
    for (const std::string& line : search.Lines) AddLog(line);
    DriveIndex = search.DriveIndex;
    if (!search.Found) return false;
    const char wanted = DriveLetter(DriveIndex);

    // Without the library no row can be read: say so, then the rows read empty.
    if (!RemoteItems().Available()) AddLog("REMITEM.dllを読み込めませんでした");
    RecordTextBuffer text(kRowTextBytes);
    RemoteListViewItem record{};
    const LONG rows = GetListItemCount(hWndDriveList);
    for (int row = 0; row < rows && !ToolFoundHung(); ++row) {
        const std::string rowText = ReadRow(record, text, row);
        if (ToolFoundHung()) break;
        AddLog(RowTextLine(row, rowText));
        const int colonPos = LastColonPos(rowText);
        AddLog(RowColonLine(row, colonPos));
        const std::string letter = RowDriveLetter(rowText);
        if (letter.empty()) continue;
        const bool same = SameDriveLetter(letter, wanted);
        AddLog(RowCompareLine(row, letter, wanted, same));
        if (!same) continue;

        AddLog(RowSelectLine(row));
        record.mask = LVIF_STATE;
        record.state = LVIS_SELECTED;
        record.stateMask = LVIS_SELECTED;
        const bool selected = RemoteItems().SetItem(hWndDriveList, &record) == 0;
        if (!selected && !ToolAnswers(hWndDriveList, "リストビューの項目の選択")) return false;
        AddLog("最適化ボタンを押す");
        PushDefragButton();
        return WaitForButtonDisabled();
    }
    if (ToolFoundHung()) return false;
    // The list has no row for this letter: go on from the next one.
    ++DriveIndex;
    return false;
}

void StopAutomation(DefragStop reason) {
    DefragEnd = true;
    if (DefragStopReason == DefragStop::None) DefragStopReason = reason;
}

void StartTaskClock(RunContext& run, int minutes, const std::string& commandLine) {
    TaskClock.Minutes = minutes;
    TaskClock.LimitMs = TaskTimeLimitMs(minutes);
    TaskClock.StartTick = GetTickCount();
    TaskClock.CommandLine = commandLine;
    TaskClock.WholeRun = false;
    TaskClock.Run = &run;
    // The whole run's limit, when it comes first, bounds the task as well.
    if (const auto left = run.RemainingMs(); left && *left < TaskClock.LimitMs) {
        TaskClock.LimitMs = *left;
        TaskClock.WholeRun = true;
    }
}

DWORD WithinTaskTime(DWORD waitMs) {
    if (TaskClock.LimitMs == kNoTimeLimit) return waitMs;
    const DWORD spent = GetTickCount() - TaskClock.StartTick;  // wraps correctly
    const DWORD left = spent >= TaskClock.LimitMs ? 0 : TaskClock.LimitMs - spent;
    return left < waitMs ? left : waitMs;
}

bool TaskTimeOver() { return WithinTaskTime(INFINITE) == 0; }

void StopAtTaskTimeLimit() {
    if (DefragStopReason != DefragStop::TaskTimeLimit) {
        if (TaskClock.WholeRun && TaskClock.Run)
            TaskClock.Run->NoteLimitReached();
        else
            AddLog(TaskTimeLimitLine(TaskClock.Minutes, TaskClock.CommandLine));
    }
    StopAutomation(DefragStop::TaskTimeLimit);
}

void StartFirstTimer() { Start(FirstTimer, "第１タイマー起動 Interval:", kFirstTimerMs, FirstTimerProc); }
void StartSecondTimer() { Start(SecondTimer, "第２タイマー起動 Interval:", kSecondTimerMs, SecondTimerProc); }
void StartThirdTimer() { Start(ThirdTimer, "第３タイマー起動 Interval:", kThirdTimerMs, ThirdTimerProc); }
void StartDialogTimer() {
    Start(DialogTimer, "ダイアログ自動応答タイマー起動 Interval:", kDialogTimerMs, DialogTimerProc);
}

void StopDefragTimers() {
    FirstTimer.Stop();
    SecondTimer.Stop();
    ThirdTimer.Stop();
    DialogTimer.Stop();
}

// Each procedure turns away a late tick of a stopped timer, a tick
// delivered by a pump inside its own work and every tick once the tool has
// stopped answering.
void CALLBACK FirstTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!FirstTimer.Running() || timerId != FirstTimer.Id() || ToolFoundHung()) return;
    const BusyGuard guard(TimerBusy[First]);
    if (!guard.Entered()) return;
    TimerWork([] {
        if (!DialogTimer.Running()) StartDialogTimer();
        if (!IsWindowActive(hWndDefragButton)) return;  // the tool is busy
        const bool started = SelectNextDrive();
        if (DefragEnd) return;  // the tool stopped answering, or a limit passed
        switch (FirstTickOutcome(started, DriveIndex)) {
        case FirstTickStep::DriveStarted:
            Stop(FirstTimer, "第１タイマー終了");
            StartSecondTimer();
            StartThirdTimer();
            break;
        case FirstTickStep::AllDone:
            AddLog("設定数到達 デフラグを終了します");
            CloseDefragWindow();
            StopAutomation(DefragStop::Done);
            break;
        case FirstTickStep::TryAgain:
            break;
        }
    });
}

void CALLBACK SecondTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!SecondTimer.Running() || timerId != SecondTimer.Id() || ToolFoundHung()) return;
    const BusyGuard guard(TimerBusy[Second]);
    if (!guard.Entered()) return;
    TimerWork([] {
        if (!IsWindowActive(hWndDefragButton)) CloseCompleteDialog();
    });
}

void CALLBACK ThirdTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!ThirdTimer.Running() || timerId != ThirdTimer.Id() || ToolFoundHung()) return;
    const BusyGuard guard(TimerBusy[Third]);
    if (!guard.Entered()) return;
    TimerWork([] {
        if (!IsWindowActive(hWndDefragButton)) return;  // the drive is still in work
        const ThirdTickStep step = ThirdTickOutcome(DriveIndex);
        for (const std::string& line : step.Lines) AddLog(line);
        if (step.End) {
            CloseDefragWindow();
            StopAutomation(DefragStop::Done);
        } else {
            StartFirstTimer();
        }
        Stop(SecondTimer, "第２タイマー終了");
        Stop(ThirdTimer, "第３タイマー終了");
    });
}

void CALLBACK DialogTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!DialogTimer.Running() || timerId != DialogTimer.Id() || ToolFoundHung()) return;
    const BusyGuard guard(TimerBusy[Dialog]);
    if (!guard.Entered()) return;
    TimerWork([] {
        // The top-level windows (walking the desktop's children finds none under Wine).
        EnumWindows(DefragWndEnumProc, 0);
        if (!IsDefragWindowOpen()) {
            AddLog("デフラグの終了を確認");
            StopAutomation(DefragStop::ToolClosed);
        }
    });
}

void ResetDefragMMC() {
    StopDefragTimers();
    for (bool& busy : TimerBusy) busy = false;
    DefragEnd = false;
    DefragStopReason = DefragStop::None;
    DriveIndex = 0;
    DefragLimits = DefragWaitLimits{};
    TaskClock = DefragTaskClock{};
    ResetDefragWindows();
}

}  // namespace dt
