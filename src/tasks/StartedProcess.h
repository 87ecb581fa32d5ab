#pragma once
// A program a task started, together with everything it starts in turn: they
// share one job object, so that a task that must stop its tool (a time limit,
// a tool that stopped answering) ends them all. Where the process cannot be
// put in a job (inside a job of our own that allows no nesting), ending it
// ends the process alone.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/WinHandles.h"

namespace dt {

class StartedProcess {
public:
    // Starts the command line as it is: the system's own rules find the
    // program (blanks in an unquoted path, the program search). False, with
    // the system's error code, when nothing could be started.
    bool Start(const std::string& commandLine, WORD show = SW_SHOWNORMAL);

    uint32_t StartError() const { return error_; }
    // Waitable (SYNCHRONIZE) handle of the started process; null when none.
    HANDLE Process() const { return process_.get(); }
    DWORD Id() const { return id_; }
    bool InJob() const { return static_cast<bool>(job_); }
    bool Ended() const;
    // The exit code of a process that has ended.
    uint32_t ExitCode() const;

    // Ends the process and every process it started (through the job), then
    // waits up to waitMs, handling messages, for the process to be gone.
    // True when it is gone.
    bool EndAll(DWORD waitMs = 5000);

private:
    UniqueHandle process_;
    UniqueHandle job_;
    DWORD id_ = 0;
    uint32_t error_ = 0;
};

}  // namespace dt
