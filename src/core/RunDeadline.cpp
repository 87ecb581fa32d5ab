#include "core/RunDeadline.h"

namespace dt {

RunDeadline::RunDeadline(uint32_t nowMs, int minutes) {
    if (minutes <= 0) return;
    set_ = true;
    startMs_ = nowMs;
    limitMs_ = static_cast<uint64_t>(minutes) * 60'000;
    minutes_ = minutes;
}

std::optional<uint32_t> RunDeadline::RemainingMs(uint32_t nowMs) const {
    if (!set_) return std::nullopt;
    const uint32_t elapsed = nowMs - startMs_;  // right across the wrap
    if (elapsed >= limitMs_) return 0u;
    const uint64_t left = limitMs_ - elapsed;
    // A wait counts at most about 49 days; longer waits as long as it can.
    return left >= 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<uint32_t>(left);
}

bool RunDeadline::NoteReached() {
    if (!set_ || reached_) return false;
    reached_ = true;
    return true;
}

std::string RunTimeLimitLogLine(int minutes) {
    return "実行全体の時間制限(" + std::to_string(minutes) + "分)に達したため、残りのタスクを中止します";
}

}  // namespace dt
