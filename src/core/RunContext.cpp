#include "core/RunContext.h"

#include "core/AppLog.h"

namespace dt {

void RunContext::NoteLimitReached() {
    if (deadline_.NoteReached()) Log(RunTimeLimitLogLine(deadline_.Minutes()));
}

void RunContext::Log(const std::string& text) { AddLog(text); }

}  // namespace dt
