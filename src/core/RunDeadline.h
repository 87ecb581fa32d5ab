#pragma once
// The whole run's time limit (the RunTimeLimit setting): when it passes,
// the running tool or plug-in is ended as at the task limit, the remaining
// tasks are not started, and the finish action comes as usual. The run
// holds one and hands it to its tasks through their run context. No
// Windows calls: the clock's readings (wrapping at 2^32 ms) are given.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

class RunDeadline {
public:
    RunDeadline() = default;  // no limit
    // From nowMs, minutes long; none for 0 or less.
    RunDeadline(uint32_t nowMs, int minutes);
    // Milliseconds left at nowMs (0 once passed); nothing without a limit.
    std::optional<uint32_t> RemainingMs(uint32_t nowMs) const;
    // True the first time the limit is noted as reached: its line is then
    // said once, by whoever saw it first.
    bool NoteReached();
    bool Reached() const { return reached_; }
    int Minutes() const { return minutes_; }

private:
    bool set_ = false;
    uint32_t startMs_ = 0;
    uint64_t limitMs_ = 0;
    int minutes_ = 0;
    bool reached_ = false;
};

std::string RunTimeLimitLogLine(int minutes);

}  // namespace dt
