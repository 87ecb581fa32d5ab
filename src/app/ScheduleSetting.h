#pragma once
// The options menu's schedule item: the schedule read from the system's
// Task Scheduler, shown, and what the user chose registered or removed
// there, each step logged; a refusal of the scheduler shown and logged.
#include <windows.h>

namespace dt {

// countdownSeconds: the finish action's countdown as chosen now.
void EditSchedule(HWND owner, int countdownSeconds);

// After the whole run's limit or the countdown changed (in any dialog): a
// registered night gets the maximum run time they now need, logged. Nothing
// when no night is registered or it already has it; a refusal is logged.
void KeepScheduledNightInStep(int runLimitMinutes, int countdownSeconds);

}  // namespace dt
