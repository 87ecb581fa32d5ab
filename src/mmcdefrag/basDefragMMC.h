#pragma once
// The automation's shared state and its four timers. The first timer starts
// the next chosen drive, the second closes the tool's completion dialog, the
// third notices that a drive is done, and the dialog timer answers the
// tool's questions and notices that it has closed. They hand over to one
// another; the run waits until DefragEnd is set.
#include <windows.h>

#include <cstdint>
#include <string>

#include "core/RunContext.h"
#include "mmcdefrag/DefragMMCRules.h"
#include "platform/ThreadTimer.h"

namespace dt {

// The automation has ended; the run stops waiting.
extern bool DefragEnd;
// The drive letter looked at next, 0 = A to 25 = Z; 26 when none is left.
extern int16_t DriveIndex;

// Thread timers; Id() is 0 while stopped.
extern ThreadTimer FirstTimer;
extern ThreadTimer SecondTimer;
extern ThreadTimer ThirdTimer;
extern ThreadTimer DialogTimer;
constexpr UINT kFirstTimerMs = 1000, kSecondTimerMs = 1000, kThirdTimerMs = 3000, kDialogTimerMs = 1000;

// Re-entry flags of the first, second, third and dialog timer procedures.
extern bool TimerBusy[4];

// Set by the run from its task's settings.
extern DefragWaitLimits DefragLimits;

// Why the automation ended (DefragEnd); None while it works.
extern DefragStop DefragStopReason;
// Ends the automation: DefragEnd set, the first reason kept.
void StopAutomation(DefragStop reason);

// The whole task's time limit, counted from its start; LimitMs is
// kNoTimeLimit without one. CommandLine is the tool's, for the log.
// WholeRun: the whole run's limit comes first and is the limit. Run: the
// run the task belongs to, while it runs.
struct DefragTaskClock {
    int Minutes = 0;
    uint32_t LimitMs = kNoTimeLimit;
    DWORD StartTick = 0;
    std::string CommandLine;
    bool WholeRun = false;
    RunContext* Run = nullptr;
};
extern DefragTaskClock TaskClock;
void StartTaskClock(RunContext& run, int minutes, const std::string& commandLine);
// The shorter of a wait's own limit and the task's time left (INFINITE
// stays INFINITE without either).
DWORD WithinTaskTime(DWORD waitMs);
bool TaskTimeOver();
// The time limit has passed: logged, the automation ended.
void StopAtTaskTimeLimit();

// Starts the next chosen drive: selects its row in the tool's list, presses
// the button and waits until the tool has taken it (true).
bool SelectNextDrive();

void StartFirstTimer();
void StartSecondTimer();
void StartThirdTimer();
void StartDialogTimer();
// Stops the four timers, first to dialog.
void StopDefragTimers();

void CALLBACK FirstTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);
void CALLBACK SecondTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);
void CALLBACK ThirdTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);
void CALLBACK DialogTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

// Back to the start: no timer, nothing busy, the window handles cleared.
void ResetDefragMMC();

}  // namespace dt
