#pragma once
// Carrying out the finish action's step (FinishStepFor) through the system:
// the caption first, then the end of the session, standby or the closing
// message.
#include <windows.h>

#include <functional>
#include <string>

#include "app/FinishActionRules.h"

namespace dt {

// setCaption shows the step's caption (the application title when it has
// none); messages are handled once before the step. keepRunLog (when set)
// is called just before the session is ended or the system goes to standby,
// and again after a refusal of the system is logged: the session goes on,
// and a program that ends by itself right after keeps that line too.
void PerformFinishStep(HWND owner, const FinishStep& step, bool force,
                       const std::function<void(const std::string&)>& setCaption,
                       const std::function<void()>& keepRunLog);

}  // namespace dt
