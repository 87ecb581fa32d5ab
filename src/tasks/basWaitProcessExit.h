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
    enum State { NotStarted, NotWaited, Ended, TimeLimit, Cancelled } What = NotStarted;
    uint32_t ExitCode = 0;  // of a program that ended
    uint32_t Error = 0;     // the system's error code when it did not start
};

// Starts the command line as it is (the system's own rules find the
// program) and waits, handling messages, until the program has ended. When
// limitMs passes first, atLimit is called, then the program and every
// program it started are ended (TimeLimit): a hung tool never holds the run.
ProcessOutcome StartProcessAndWait(const std::string& commandLine, uint32_t limitMs = NoTimeLimit,
                                   const std::function<void()>& atLimit = {});

// The same wait, also ended by the user, and the program started in a
// folder of its own choosing.
struct ProcessWait {
    uint32_t LimitMs = NoTimeLimit;
    std::function<void()> AtLimit;
    // Asked while the program runs: true ends it and every program it
    // started (Cancelled). Nothing: it runs to its end or its limit.
    std::function<bool()> Cancelled;
    // The started program's current folder; empty: this program's.
    std::string Folder;
};
ProcessOutcome StartProcessAndWait(const std::string& commandLine, const ProcessWait& wait);

// True when a process was started and waited for; false when none could be
// started or its process could not be opened (then nothing is waited for).
bool WaitProcessExit(const std::string& commandLine);

}  // namespace dt
