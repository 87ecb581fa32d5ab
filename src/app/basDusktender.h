#pragma once
// Start-up: single instance, log window, command line, task list, main window.
#include "core/StartupValues.h"

namespace dt {

int Main();

}  // namespace dt
