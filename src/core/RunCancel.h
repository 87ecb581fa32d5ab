#pragma once
// Whether the user has asked to stop the run that is going on, for a task
// that can stop what it started (a plug-in's host, ended like a tool). The
// run sequence answers for as long as it runs; outside a run nobody asked.
#include <functional>

namespace dt {

bool RunCancelRequested();

// Puts the question to source while it lives, then back to what was there.
class RunCancelSource {
public:
    explicit RunCancelSource(std::function<bool()> source);
    ~RunCancelSource();
    RunCancelSource(const RunCancelSource&) = delete;
    RunCancelSource& operator=(const RunCancelSource&) = delete;

private:
    std::function<bool()> previous_;
};

}  // namespace dt
