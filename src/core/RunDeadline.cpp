#include "core/RunDeadline.h"

#include "core/AppLog.h"

namespace dt {

namespace {

struct Deadline {
    bool Set = false;
    uint32_t StartMs = 0;
    uint64_t LimitMs = 0;
    int Minutes = 0;
    bool Reached = false;
};
Deadline deadline;

}  // namespace

void BeginRunDeadline(uint32_t nowMs, int minutes) {
    deadline = Deadline{};
    if (minutes <= 0) return;
    deadline.Set = true;
    deadline.StartMs = nowMs;
    deadline.LimitMs = static_cast<uint64_t>(minutes) * 60'000;
    deadline.Minutes = minutes;
}

void EndRunDeadline() { deadline = Deadline{}; }

std::optional<uint32_t> RunDeadlineRemainingMs(uint32_t nowMs) {
    if (!deadline.Set) return std::nullopt;
    const uint32_t elapsed = nowMs - deadline.StartMs;  // right across the wrap
    if (elapsed >= deadline.LimitMs) return 0u;
    const uint64_t left = deadline.LimitMs - elapsed;
    // A wait counts at most about 49 days; longer waits as long as it can.
    return left >= 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<uint32_t>(left);
}

void NoteRunLimitReached() {
    if (!deadline.Set || deadline.Reached) return;
    deadline.Reached = true;
    AddLog(RunTimeLimitLogLine(deadline.Minutes));
}

bool RunLimitReached() { return deadline.Reached; }

std::string RunTimeLimitLogLine(int minutes) {
    return "実行全体の時間制限(" + std::to_string(minutes) + "分)に達したため、残りのタスクを中止します";
}

}  // namespace dt
