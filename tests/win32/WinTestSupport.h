#pragma once
// Helpers of the in-process window tests.
#include <windows.h>

#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TestRunContext.h"
#include "platform/MessagePump.h"

namespace dttest {

// A task's run on the system's clock (the one the program's run uses).
class WallClockRun : public TestRunContext {
public:
    explicit WallClockRun(dt::RunDeadline deadline = {})
        : TestRunContext([] { return static_cast<uint32_t>(GetTickCount()); }, deadline) {}
};

// Handles pending window messages, as every loop of the program does.
inline void Pump() { dt::DoEvents(); }

// Takes the WM_QUIT waiting in this thread's queue, if there is one, and gives its exit code.
inline bool TakeQuit(WPARAM& code) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    code = msg.wParam;
    return true;
}

// Every module's globals back as they are before start-up, so that one test
// leaves nothing behind for the next.
void ResetProgramGlobals();

// A fresh, empty folder under the prefix's temporary folder.
std::string MakeTempFolder();
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace dttest
