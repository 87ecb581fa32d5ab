#pragma once
// The whole run's time limit (the RunTimeLimit setting): when it passes,
// the running tool or plug-in is ended as at the task limit, the remaining
// tasks are not started, and the finish action comes as usual. The run
// sets it; the waits of the tasks read what is left. No Windows calls: the
// clock's readings (GetTickCount, wrapping at 2^32 ms) are given.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// From nowMs, minutes long; none for 0 or less.
void BeginRunDeadline(uint32_t nowMs, int minutes);
// No limit any more (the run's end; the tests' reset).
void EndRunDeadline();
// Milliseconds left at nowMs (0 once passed); nothing when the run has none.
std::optional<uint32_t> RunDeadlineRemainingMs(uint32_t nowMs);
// Logs "実行全体の時間制限(N分)に達したため、残りのタスクを中止します" the
// first time in a run; whoever sees the limit first says it.
void NoteRunLimitReached();
bool RunLimitReached();

std::string RunTimeLimitLogLine(int minutes);

// A run's limit for as long as the run lasts, whichever way it is left.
class RunDeadlineScope {
public:
    RunDeadlineScope(uint32_t nowMs, int minutes) { BeginRunDeadline(nowMs, minutes); }
    ~RunDeadlineScope() { EndRunDeadline(); }
    RunDeadlineScope(const RunDeadlineScope&) = delete;
    RunDeadlineScope& operator=(const RunDeadlineScope&) = delete;
};

}  // namespace dt
