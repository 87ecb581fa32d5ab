#pragma once
// A tool's process tree where no job holds it: the processes it started,
// and those they started in turn, found through their parent process ids
// (Toolhelp32, which Windows 2000 has; bound at run time). A process counts
// as a child only when it was created after its parent, so that a process
// id the system has given out again never leads to someone else's program.
#include <windows.h>

namespace dt {

// Ends the process, then every process it started and every process those
// started, as far as this user may end them. Looks again until no new one
// turns up (one that was starting while the others were ended), a few
// rounds at most.
void EndProcessTree(HANDLE process, DWORD id);

}  // namespace dt
