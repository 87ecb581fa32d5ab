#include "app/FinishActionStep.h"

#include <vector>

#include "app/frmCountdown.h"
#include "platform/CallbackBoundary.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/SessionEnd.h"
#include "core/SystemActions.h"

namespace dt {

namespace {

void Refused(uint32_t error) { AddLog("終了動作を実行できませんでした(エラー" + std::to_string(error) + ")"); }

BOOL CALLBACK AddOtherProgramTitle(HWND window, LPARAM lParam) {
    return ResultOrFallback(FALSE, [&] {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
        wchar_t title[256] = L"";
        if (GetWindowTextW(window, title, 256) > 0)
            reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(Narrow(title));
        return TRUE;
    });
}

// The visible, titled top-level windows of other programs: what may have
// kept the session from ending.
std::vector<std::string> OtherProgramWindowTitles() {
    std::vector<std::string> titles;
    EnumWindows(AddOtherProgramTitle, reinterpret_cast<LPARAM>(&titles));
    return titles;
}

// The countdown before the step (none for 0); false when it was stopped.
bool CountDown(HWND owner, const FinishStep& step, int32_t countdownSeconds) {
    if (countdownSeconds <= 0) return true;
    AddLog(CountdownStartLine(countdownSeconds));
    if (ShowFinishCountdown(owner, step.Action, countdownSeconds)) return true;
    AddLog(CountdownStoppedLine);
    return false;
}

// Asks for the session's end and stays until it comes (the window's unload
// ends the program inside the wait). Cancelled, or not come in time: said
// with the windows still open, and asked again later, a few times, each
// after the countdown; the run then goes on to its end. A user who is back
// at the machine (input since the refusal, the countdown stopped, キャンセル)
// is not shut down under: false for a stop.
bool EndSession(HWND owner, const FinishStep& step, int32_t countdownSeconds, const std::function<bool()>& cancelled) {
    const auto stopped = [&] { return cancelled && cancelled(); };
    for (int retry = 0;; ++retry) {
        ResetSessionEnd();
        if (const auto error = System().ExitWindowsWithFlags(step.Flags)) {
            Refused(*error);
            return true;
        }
        if (System().WaitForSessionEnd(FinishWatch.WatchMs) == SessionEndResult::Ended) return true;
        AddLog(FinishCancelledLine(step.Label));
        const uint32_t inputAtRefusal = System().LastInputTick();
        const std::vector<std::string> titles = OtherProgramWindowTitles();
        if (!titles.empty()) AddLog(OpenWindowsLine(titles));
        if (retry >= FinishWatch.Retries) {
            AddLog(FinishGivenUpLine(step.Label));
            return true;
        }
        PumpUntil(stopped, 200, FinishWatch.RetryDelayMs);
        if (stopped()) {
            AddLog(FinishRetryCancelledLine);
            return false;
        }
        if (System().LastInputTick() != inputAtRefusal) {
            AddLog(FinishRetryUserBackLine);
            return true;
        }
        if (!CountDown(owner, step, countdownSeconds)) return false;
        AddLog(FinishRetryLine(retry + 1, FinishWatch.Retries));
    }
}

}  // namespace

bool PerformFinishStep(HWND owner, const FinishStep& step, bool force, int32_t countdownSeconds,
                       const std::function<void(const std::string&)>& setCaption,
                       const std::function<bool()>& cancelled) {
    if (step.What != FinishStep::Message && !CountDown(owner, step, countdownSeconds)) return false;
    setCaption(step.Caption.empty() ? std::string(AppTitle) : step.Caption);
    DoEvents();
    switch (step.What) {
    case FinishStep::ExitWindows:
        return EndSession(owner, step, countdownSeconds, cancelled);
    case FinishStep::Standby:
        if (const auto error = System().StandbyWindows(force)) Refused(*error);
        break;
    case FinishStep::Message:
        System().ShowMessage(owner, step.MessageText, AppTitle, MB_ICONINFORMATION);
        break;
    }
    return true;
}

}  // namespace dt
