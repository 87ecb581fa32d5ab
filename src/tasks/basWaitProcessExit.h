#pragma once
// Starts a command line and waits for the started program to end, handling
// window messages while it waits.
#include <cstdint>
#include <string>

namespace dt {

// How a started command line went.
struct ProcessOutcome {
    enum State { NotStarted, NotWaited, Ended } What = NotStarted;
    uint32_t ExitCode = 0;  // of a program that ended
    uint32_t Error = 0;     // the system's error code when it did not start
};

// Starts the command line as it is (the system's own rules find the
// program) and waits, handling messages, until the program has ended.
ProcessOutcome StartProcessAndWait(const std::string& commandLine);

// True when a process was started and waited for; false when none could be
// started or its process could not be opened (then nothing is waited for).
bool WaitProcessExit(const std::string& commandLine);

}  // namespace dt
