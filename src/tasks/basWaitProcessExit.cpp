#include "tasks/basWaitProcessExit.h"

#include <windows.h>

#include "platform/MessagePump.h"
#include "tasks/StartedProcess.h"

namespace dt {

namespace {

// How often a wait that can be cancelled asks, besides after every message.
constexpr DWORD kCancelPollMs = 250;

}  // namespace

ProcessOutcome StartProcessAndWait(const std::string& commandLine, uint32_t limitMs,
                                   const std::function<void()>& atLimit) {
    return StartProcessAndWait(commandLine, ProcessWait{limitMs, atLimit, {}, {}});
}

ProcessOutcome StartProcessAndWait(const std::string& commandLine, const ProcessWait& wait) {
    const uint32_t limitMs = wait.LimitMs;
    ProcessOutcome outcome;
    StartedProcess started;
    if (!started.Start(commandLine, SW_SHOWNORMAL, wait.Folder)) {
        outcome.Error = started.StartError();
        return outcome;
    }
    const DWORD begun = GetTickCount();
    bool signalled = false;
    if (wait.Cancelled) {
        const PumpEnd end = PumpUntilSignaledOr(started.Process(), wait.Cancelled, kCancelPollMs, limitMs);
        if (end == PumpEnd::Stopped && !started.Ended()) {
            started.EndAll();
            outcome.What = ProcessOutcome::Cancelled;
            return outcome;
        }
        signalled = end == PumpEnd::Signaled;
    } else {
        signalled = PumpUntilSignaled(started.Process(), limitMs);
    }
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
    if (wait.AtLimit) wait.AtLimit();
    started.EndAll();
    outcome.What = ProcessOutcome::TimeLimit;
    return outcome;
}

bool WaitProcessExit(const std::string& commandLine) {
    return StartProcessAndWait(commandLine).What == ProcessOutcome::Ended;
}

}  // namespace dt
