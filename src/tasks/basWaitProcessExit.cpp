#include "tasks/basWaitProcessExit.h"

#include <windows.h>

#include "platform/MessagePump.h"
#include "tasks/StartedProcess.h"

namespace dt {

ProcessOutcome StartProcessAndWait(const std::string& commandLine) {
    ProcessOutcome outcome;
    StartedProcess started;
    if (!started.Start(commandLine)) {
        outcome.Error = started.StartError();
        return outcome;
    }
    outcome.What = ProcessOutcome::NotWaited;
    if (!PumpUntilSignaled(started.Process())) return outcome;
    outcome.What = ProcessOutcome::Ended;
    outcome.ExitCode = started.ExitCode();
    return outcome;
}

bool WaitProcessExit(const std::string& commandLine) {
    return StartProcessAndWait(commandLine).What == ProcessOutcome::Ended;
}

}  // namespace dt
