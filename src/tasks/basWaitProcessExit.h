#pragma once
// Starts a command line and waits for the started program to end, handling
// window messages while it waits, at most as long as a time limit allows.
#include <cstdint>
#include <functional>
#include <string>

namespace dt {

// A wait without a time limit.
constexpr uint32_t NoTimeLimit = 0xFFFFFFFF;

// How a started command line went.
struct ProcessOutcome {
    enum State { NotStarted, NotWaited, Ended, TimeLimit } What = NotStarted;
    uint32_t ExitCode = 0;  // of a program that ended
    uint32_t Error = 0;     // the system's error code when it did not start
};

// Starts the command line as it is (the system's own rules find the
// program) and waits, handling messages, until the program has ended. When
// limitMs passes first, atLimit is called, then the program and every
// program it started are ended (TimeLimit): a hung tool never holds the run.
ProcessOutcome StartProcessAndWait(const std::string& commandLine, uint32_t limitMs = NoTimeLimit,
                                   const std::function<void()>& atLimit = {});

// True when a process was started and waited for; false when none could be
// started or its process could not be opened (then nothing is waited for).
bool WaitProcessExit(const std::string& commandLine);

}  // namespace dt
