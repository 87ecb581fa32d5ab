#pragma once
// The options menu's schedule item: the schedule read from the system's
// Task Scheduler, shown, and what the user chose registered or removed
// there, each step logged; a refusal of the scheduler shown and logged.
#include <windows.h>

namespace dt {

void EditSchedule(HWND owner);

}  // namespace dt
