#include "tasks/basWaitProcessExit.h"

#include <windows.h>

#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "tasks/StartedProcess.h"

namespace dt {

namespace {

// How often a wait that can be cancelled asks, besides after every message.
constexpr DWORD kCancelPollMs = 250;

// A started program takes its current folder from ours: ours is that folder
// for the moment of the start, and back at once (nothing runs in between).
class CurrentFolderForStart {
public:
    explicit CurrentFolderForStart(const std::string& folder) {
        if (folder.empty()) return;
        wchar_t current[MAX_PATH * 2] = L"";
        const DWORD length = GetCurrentDirectoryW(MAX_PATH * 2, current);
        if (length == 0 || length >= MAX_PATH * 2) return;
        if (SetCurrentDirectoryW(Widen(folder).c_str())) previous_ = current;
    }
    ~CurrentFolderForStart() {
        if (!previous_.empty()) SetCurrentDirectoryW(previous_.c_str());
    }
    CurrentFolderForStart(const CurrentFolderForStart&) = delete;
    CurrentFolderForStart& operator=(const CurrentFolderForStart&) = delete;

private:
    std::wstring previous_;
};

}  // namespace

ProcessOutcome StartProcessAndWait(const std::string& commandLine, uint32_t limitMs,
                                   const std::function<void()>& atLimit) {
    return StartProcessAndWait(commandLine, ProcessWait{limitMs, atLimit, {}, {}});
}

ProcessOutcome StartProcessAndWait(const std::string& commandLine, const ProcessWait& wait) {
    const uint32_t limitMs = wait.LimitMs;
    ProcessOutcome outcome;
    StartedProcess started;
    bool startedOk = false;
    {
        const CurrentFolderForStart folder(wait.Folder);
        startedOk = started.Start(commandLine);
    }
    if (!startedOk) {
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
