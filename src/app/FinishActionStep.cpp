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

// Asks for the session's end and stays until it comes (the window's unload
// ends the program inside the wait). Cancelled, or not come in time: said
// with the windows still open, and asked again later, a few times; the run
// then goes on to its end.
void EndSession(const FinishStep& step) {
    for (int retry = 0;; ++retry) {
        ResetSessionEnd();
        if (const auto error = System().ExitWindowsWithFlags(step.Flags)) return Refused(*error);
        if (System().WaitForSessionEnd(FinishWatch.WatchMs) == SessionEndResult::Ended) return;
        AddLog(FinishCancelledLine(step.Label));
        const std::vector<std::string> titles = OtherProgramWindowTitles();
        if (!titles.empty()) AddLog(OpenWindowsLine(titles));
        if (retry >= FinishWatch.Retries) return AddLog(FinishGivenUpLine(step.Label));
        PumpFor(FinishWatch.RetryDelayMs);
        AddLog(FinishRetryLine(retry + 1, FinishWatch.Retries));
    }
}

}  // namespace

bool PerformFinishStep(HWND owner, const FinishStep& step, bool force, int32_t countdownSeconds,
                       const std::function<void(const std::string&)>& setCaption) {
    if (step.What != FinishStep::Message && countdownSeconds > 0) {
        AddLog(CountdownStartLine(countdownSeconds));
        if (!ShowFinishCountdown(owner, step.Action, countdownSeconds)) {
            AddLog(CountdownStoppedLine);
            return false;
        }
    }
    setCaption(step.Caption.empty() ? std::string(AppTitle) : step.Caption);
    DoEvents();
    switch (step.What) {
    case FinishStep::ExitWindows:
        EndSession(step);
        break;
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
