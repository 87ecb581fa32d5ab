#pragma once
// Start-up: single instance, log window, command line, task list, main window.
#include <cstdint>

namespace dt {

extern int16_t SageNo;  // 1 to 9 once start-up is done
extern bool AutoRun;

int Main();
// Back to the values before start-up.
void ResetStartup();

}  // namespace dt
