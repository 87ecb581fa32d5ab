#pragma once
// Starts a command line and waits for the started program to end, handling
// window messages while it waits.
#include <string>

namespace dt {

// True when a process was started and waited for; false when none could be
// started or its process could not be opened (then nothing is waited for).
bool WaitProcessExit(const std::string& commandLine);

}  // namespace dt
