#pragma once
// Carrying out the finish action's step (FinishStepFor) through the system:
// the countdown before an end of the session or standby, the caption, then
// the end of the session, standby or the closing message.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/FinishActionRules.h"

namespace dt {

// Before a shutdown, restart, log-off or standby, countdownSeconds (0: none)
// in the countdown window; stopped there, it is logged and nothing else
// happens: false. Otherwise true.
// setCaption shows the step's caption (the application title when it has
// none); messages are handled once before the step. The run's record is on
// the disk already (RunRecord), so the session may end at once. A shutdown,
// restart or log-off stays until the session ends; cancelled (WM_ENDSESSION
// FALSE) or not ended within FinishWatch.WatchMs, it is logged with the other
// programs' windows and asked for again, FinishWatch.Retries times, then the
// run goes on.
// Before each retry the countdown is shown again; no retry is made once the
// user has used the keyboard or the mouse since the refusal, or stopped the
// countdown, or pressed キャンセル (cancelled) meanwhile: the user is back.
// Those two stops give false as well.
bool PerformFinishStep(HWND owner, const FinishStep& step, bool force, int32_t countdownSeconds,
                       const std::function<void(const std::string&)>& setCaption,
                       const std::function<bool()>& cancelled = {});

}  // namespace dt
