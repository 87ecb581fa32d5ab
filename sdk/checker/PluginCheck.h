#pragma once
// One DLL checked as the program would take it, each finding printed as it
// comes: the scan's rules, the load through DTPLUG.dll, the version, the
// texts and Supported, the log line and the verdict; on request the
// settings dialog and the run.
#include <string>

namespace dtcheck {

enum ExitCode { ExitAvailable = 0, ExitNotAvailable = 1, ExitRefused = 2, ExitCannotCheck = 3 };

struct CheckOptions {
    bool Setting = false;  // call ShowSetting
    bool Run = false;      // call Run
};

// path: the DLL's full path. Returns the exit code.
int CheckPlugin(const std::string& path, const CheckOptions& options);

}  // namespace dtcheck
