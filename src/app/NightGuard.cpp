/*
 * Launches the guard process from the program and runs the guard's loop inside it. Start creates
 * and resets the named manual-reset event before launching, and Release sets it, which ends the
 * guard's wait with 0. RunGuard waits on that event and on the program's process, pinging the main
 * window at each interval. If the program exits without the event set, or its window stays
 * unanswered for HangMs, the guard records why, ends a hung program and carries out the finish
 * action itself.
 */
#include "app/NightGuard.h"

#include <vector>

#include "app/FinishActionStep.h"
#include "app/LastRunLog.h"
#include "app/RunRecord.h"
#include "core/AppSettings.h"
#include "core/Options.h"
#include "core/LocalClock.h"
#include "core/LogRules.h"
#include "core/SessionEnd.h"
#include "platform/CallbackBoundary.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

class ProcessGuardLauncher : public GuardLauncher {
public:
    bool Launch(const GuardPlan& plan) override {
        const std::wstring path = ProgramFile();
        // lpCommandLine must be writable, so the line is passed through data(); the quoted path
        // stays one argument even with spaces.
        std::wstring line = L"\"" + path + L"\" " + Widen(GuardOptions(plan));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // Out of a job the program may run in (a scheduler's), where that job lets it go.
        BOOL started = CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_BREAKAWAY_FROM_JOB, nullptr,
                                      nullptr, &startup, &info);
        // A job that forbids breakaway makes the first call fail; this retry starts the guard
        // inside the job.
        if (!started) started = CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                               &startup, &info);
        if (!started) return false;
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return true;
    }
};

std::shared_ptr<GuardLauncher> MakeLauncher() { return std::make_shared<ProcessGuardLauncher>(); }

// Into the night's record and the LogFile, as the program would have written it.
void Record(const std::string& text) {
    AddToLastRunLog(text);
    const std::string logFile = ReadTextOption(Option::LogFile);
    if (!logFile.empty()) AppendToRecordFile(logFile, FormatLogLine(text, LocalNow()));
}

// Hears the session's end, as the main window does: the finish action's
// watch waits for it, and the guard goes with the session.
LRESULT CALLBACK SessionWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ResultOrFallback(LRESULT{0}, [&]() -> LRESULT {
        if (msg == WM_QUERYENDSESSION) return TRUE;
        if (msg == WM_ENDSESSION) {
            // wParam FALSE is a cancelled end, which the finish step's watch counts as a refusal.
            NoteSessionEnd(wParam != 0);
            if (wParam) ExitProcess(0);
            return 0;
        }
        return DefWindowProcW(window, msg, wParam, lParam);
    });
}

UniqueWindow SessionWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = SessionWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"DusktenderGuard";
    RegisterClassW(&windowClass);
    // Without WS_VISIBLE the zero-size popup is never shown; it only receives the session
    // messages.
    return UniqueWindow(CreateWindowExW(0, L"DusktenderGuard", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr));
}

void CarryOutFinishAction(const GuardPlan& plan, const std::string& why) {
    auto step = FinishStepFor(plan.Action, plan.Force);
    if (!step) return;
    if (step->What == FinishStep::Message) step->MessageText = why;
    // The window is kept until PerformFinishStep returns, so the session messages reach it
    // throughout the watch.
    const UniqueWindow session = SessionWindow();
    PerformFinishStep(nullptr, *step, plan.Force, plan.CountdownSeconds, [](const std::string&) {});
}

}  // namespace

constinit Seam<GuardLauncher> GuardLauncherSeam(MakeLauncher);

void NightGuard::Start(const FinishChoice& choice, HWND window) {
    Release();
    if (!FinishStepFor(choice.Action, choice.Force)) return;
    GuardPlan plan;
    plan.ProgramId = GetCurrentProcessId();
    plan.Window = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window));
    plan.Action = choice.Action;
    plan.Force = choice.Force;
    plan.CountdownSeconds = choice.CountdownSeconds;
    // Manual reset: once set, it stays set for both the guard's wait and its later check.
    UniqueHandle finished(CreateEventW(nullptr, TRUE, FALSE, Widen(GuardEventName(plan.ProgramId)).c_str()));
    if (!finished) return;
    ResetEvent(finished.get());  // one left set by an earlier run of this process
    // The event is kept only after a launch; on failure it closes here and Release has nothing to
    // set.
    if (!GuardLauncherSeam.Get().Launch(plan)) return;
    finished_ = std::move(finished);
}

void NightGuard::Release() {
    if (!finished_) return;
    // The event is set before the handle goes, so the guard, which holds its own handle to the
    // same event, wakes and exits.
    SetEvent(finished_.get());
    finished_.reset();
}

int RunGuard(const GuardPlan& plan) {
    const UniqueHandle program(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, plan.ProgramId));
    // The program's event (made here should the program have none any more).
    const UniqueHandle finished(CreateEventW(nullptr, TRUE, FALSE, Widen(GuardEventName(plan.ProgramId)).c_str()));
    if (!program || !finished) return 1;
    const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(plan.Window));
    const HANDLE waits[] = {finished.get(), program.get()};
    bool unanswered = false;
    DWORD unansweredSince = 0;
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, GuardLookIntervalMs(plan.HangMs));
        if (woke == WAIT_OBJECT_0) return 0;
        if (woke == WAIT_OBJECT_0 + 1) {
            // Marked just before its end: nothing to do.
            if (WaitForSingleObject(finished.get(), 0) == WAIT_OBJECT_0) return 0;
            Record(GuardProgramEndedLine);
            CarryOutFinishAction(plan, GuardProgramEndedLine);
            return 0;
        }
        if (woke != WAIT_TIMEOUT) return 1;
        DWORD_PTR answer = 0;
        // SMTO_ABORTIFHUNG fails at once for a window the system already counts as hung; any
        // answer within 5 s clears the hang clock.
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &answer)) {
            unanswered = false;
            continue;
        }
        if (!IsWindow(window)) continue;  // gone with its process: the wait says so next
        const DWORD now = GetTickCount();
        if (!unanswered) {
            unanswered = true;
            unansweredSince = now;
        }
        // Unsigned subtraction stays right across GetTickCount's wrap. With HangMs 600,000 and
        // looks every 60,000 ms, the first look at least ten minutes after the first miss acts.
        if (now - unansweredSince < plan.HangMs) continue;
        const std::string line = GuardProgramHungLine(plan.HangMs);
        Record(line);
        // The program is ended with exit code 1, and given up to 10 s to go, before the finish
        // action starts.
        TerminateProcess(program.get(), 1);
        WaitForSingleObject(program.get(), 10000);
        CarryOutFinishAction(plan, line);
        return 0;
    }
}

}  // namespace dt
