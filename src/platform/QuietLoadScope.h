#pragma once
// Loading a DLL that is not the system's own (a plug-in, the plug-in
// bridge): a missing dependency or a damaged image must come back as a
// failed load, never as a system box ("the program can't start because ...
// is missing") that holds an unattended start until someone clicks it. The
// error mode is the process's and is handed to every program it starts, so
// the previous mode comes back as soon as the load is over.
#include <windows.h>

namespace dt {

class QuietLoadScope {
public:
    static constexpr UINT Flags = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

    QuietLoadScope() : previous_(SetErrorMode(Flags)) { SetErrorMode(previous_ | Flags); }
    ~QuietLoadScope() { SetErrorMode(previous_); }
    QuietLoadScope(const QuietLoadScope&) = delete;
    QuietLoadScope& operator=(const QuietLoadScope&) = delete;

private:
    UINT previous_;
};

}  // namespace dt
