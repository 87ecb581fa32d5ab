#pragma once
// What the run hands each task's Run: the run's one clock, the user's
// キャンセル, what is left of the whole run's time, and the log. The task
// gives back its outcome. No Windows calls.
#include <cstdint>
#include <optional>
#include <string>

#include "core/RunDeadline.h"

namespace dt {

class RunContext {
public:
    explicit RunContext(RunDeadline deadline = {}) : deadline_(deadline) {}
    virtual ~RunContext() = default;
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // Milliseconds of a clock that wraps at 2^32 (GetTickCount's).
    virtual uint32_t Now() = 0;
    // The user asked to stop the run: a task that can stop what it started
    // (a plug-in's host) ends it.
    virtual bool CancelRequested() = 0;

    // Milliseconds left of the whole run's limit now; none without one.
    std::optional<uint32_t> RemainingMs() { return deadline_.RemainingMs(Now()); }
    // The whole run's limit has passed: said once in the log, whoever sees it first.
    void NoteLimitReached();
    bool LimitReached() const { return deadline_.Reached(); }
    void Log(const std::string& text);

private:
    RunDeadline deadline_;
};

}  // namespace dt
