#pragma once
// A program a task started, together with everything it starts in turn: they
// share one job object, so that a task that must stop its tool (a time limit,
// a tool that stopped answering) ends them all. The tool breaks away from a
// job the program itself runs in (Task Scheduler runs its tasks in one)
// where that job allows it. Where the tool cannot be put in a job of its own
// (before Windows 8 a process is in one job at most), that is logged once
// per run, and ending it ends the processes it started one by one, found
// through their parent process ids (ProcessTree).
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/Seam.h"
#include "platform/WinHandles.h"

namespace dt {

// The two system calls of a start that depend on the job the program runs
// in; Wine gives no refusals here, so a test puts its own in their place.
class ProcessStartCalls {
public:
    virtual ~ProcessStartCalls() = default;
    // CreateProcessW of the command line with these creation flags, in that
    // current folder (null: ours); false with the system's error
    // (GetLastError) when it fails.
    virtual bool Create(wchar_t* commandLine, DWORD flags, const wchar_t* folder, STARTUPINFOW& startup,
                        PROCESS_INFORMATION& info);
    // AssignProcessToJobObject; false with the system's error.
    virtual bool AssignToJob(HANDLE job, HANDLE process);
};
extern Seam<ProcessStartCalls> ProcessStartCallsSeam;

class StartedProcess {
public:
    // Starts the command line as it is: the system's own rules find the
    // program (blanks in an unquoted path, the program search). False, with
    // the system's error code, when nothing could be started. An empty
    // folder leaves the program the current folder of ours.
    bool Start(const std::string& commandLine, WORD show = SW_SHOWNORMAL, const std::string& folder = {});

    uint32_t StartError() const { return error_; }
    // Waitable (SYNCHRONIZE) handle of the started process; null when none.
    HANDLE Process() const { return process_.get(); }
    DWORD Id() const { return id_; }
    bool InJob() const { return static_cast<bool>(job_); }
    bool Ended() const;
    // The exit code of a process that has ended.
    uint32_t ExitCode() const;

    // Ends the process and every process it started (through the job, or
    // through their parent ids without one), then waits up to waitMs,
    // handling messages, for the process to be gone. True when it is gone.
    bool EndAll(DWORD waitMs = 5000);

private:
    UniqueHandle process_;
    UniqueHandle job_;
    DWORD id_ = 0;
    uint32_t error_ = 0;
};

}  // namespace dt
