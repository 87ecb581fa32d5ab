#include "tasks/basWaitProcessExit.h"

#include <windows.h>

#include "platform/MessagePump.h"
#include "tasks/StartedProcess.h"

namespace dt {

ProcessOutcome StartProcessAndWait(const std::string& commandLine, uint32_t limitMs,
                                   const std::function<void()>& atLimit) {
    ProcessOutcome outcome;
    StartedProcess started;
    if (!started.Start(commandLine)) {
        outcome.Error = started.StartError();
        return outcome;
    }
    const DWORD begun = GetTickCount();
    const bool signalled = PumpUntilSignaled(started.Process(), limitMs);
    // A program that ended just as the limit passed has ended, not been ended.
    if (signalled || started.Ended()) {
        outcome.What = ProcessOutcome::Ended;
        outcome.ExitCode = started.ExitCode();
        return outcome;
    }
    // A wait that failed before its time is no reason to end the tool.
    if (limitMs == NoTimeLimit || GetTickCount() - begun < limitMs) {
        outcome.What = ProcessOutcome::NotWaited;
        return outcome;
    }
    if (atLimit) atLimit();
    started.EndAll();
    outcome.What = ProcessOutcome::TimeLimit;
    return outcome;
}

bool WaitProcessExit(const std::string& commandLine) {
    return StartProcessAndWait(commandLine).What == ProcessOutcome::Ended;
}

}  // namespace dt
