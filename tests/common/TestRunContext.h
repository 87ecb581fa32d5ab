#pragma once
// A run as a task sees it in a test: a clock, a Cancel button and the whole
// run's limit, each set by the test.
#include <cstdint>
#include <functional>
#include <utility>

#include "core/RunContext.h"

namespace dttest {

class TestRunContext : public dt::RunContext {
public:
    explicit TestRunContext(std::function<uint32_t()> clock, dt::RunDeadline deadline = {})
        : RunContext(deadline), clock_(std::move(clock)) {}
    uint32_t Now() override { return clock_(); }
    bool CancelRequested() override { return Cancel && Cancel(); }

    std::function<bool()> Cancel;

private:
    std::function<uint32_t()> clock_;
};

}  // namespace dttest
