#include "tasks/basWaitProcessExit.h"

#include <windows.h>

#include <vector>

#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

ProcessOutcome StartProcessAndWait(const std::string& commandLine) {
    ProcessOutcome outcome;
    // The command line goes to the system as it is: the system's own rules
    // find the program (blanks in an unquoted path, the program search).
    std::wstring line = Widen(commandLine);
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info)) {
        outcome.Error = GetLastError();
        return outcome;
    }
    // The creation handles are held until the process is opened by its id, so
    // that a program ending at once still has a process object to open.
    const UniqueHandle created(info.hProcess);
    const UniqueHandle thread(info.hThread);
    // SYNCHRONIZE so that the handle can be waited on; the exit code alone
    // cannot tell a program that ends with 259 from one still running.
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE, FALSE, info.dwProcessId));
    outcome.What = ProcessOutcome::NotWaited;
    if (!process || !PumpUntilSignaled(process.get())) return outcome;
    DWORD exitCode = 0;
    GetExitCodeProcess(process.get(), &exitCode);
    outcome.What = ProcessOutcome::Ended;
    outcome.ExitCode = exitCode;
    return outcome;
}

bool WaitProcessExit(const std::string& commandLine) {
    return StartProcessAndWait(commandLine).What == ProcessOutcome::Ended;
}

}  // namespace dt
