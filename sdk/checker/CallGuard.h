#pragma once
// A plug-in that crashes in a call the checker makes itself (the load, the
// questions, the settings dialog: what the program calls in its own process)
// takes the checker with it: say in which call it happened and end with its
// own exit code, instead of a silent end or a system box. Run goes to the
// plug-in host, as in the program, and comes back as the host's exit code.
#include <string>

namespace dtcheck {

constexpr int ExitCrashed = 4;

// What usually makes a plug-in crash, for the reason line.
std::string CrashCauses();

// Once, at start.
void InstallCrashReport();

// Names the plug-in call under way for the report, for its scope.
class CurrentCall {
public:
    explicit CurrentCall(const char* name);
    ~CurrentCall();
    CurrentCall(const CurrentCall&) = delete;
    CurrentCall& operator=(const CurrentCall&) = delete;

private:
    const char* previous_;
};

// The system's error boxes off for a load, as the program loads plug-ins:
// a missing dependency must fail the load, not wait for a click.
class QuietErrorMode {
public:
    QuietErrorMode();
    ~QuietErrorMode();
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    unsigned previous_;
};

}  // namespace dtcheck
