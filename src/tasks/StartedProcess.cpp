#include "tasks/StartedProcess.h"

#include <vector>

#include "platform/MessagePump.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

// A job for the tool's whole tree. Closing our handle leaves the processes
// running: a tool that ends normally may leave helpers the user relies on.
UniqueHandle MakeJob() { return UniqueHandle(CreateJobObjectW(nullptr, nullptr)); }

}  // namespace

bool StartedProcess::Start(const std::string& commandLine, WORD show) {
    std::wstring line = Widen(commandLine);
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION info{};
    // Suspended until it is in the job, so that nothing it starts escapes it.
    if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &info)) {
        error_ = GetLastError();
        return false;
    }
    UniqueHandle created(info.hProcess);
    const UniqueHandle thread(info.hThread);
    id_ = info.dwProcessId;
    UniqueHandle job = MakeJob();
    if (job && AssignProcessToJobObject(job.get(), created.get())) job_ = std::move(job);
    ResumeThread(thread.get());
    process_ = std::move(created);
    return true;
}

bool StartedProcess::Ended() const {
    return !process_ || WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

uint32_t StartedProcess::ExitCode() const {
    DWORD code = 0;
    if (process_) GetExitCodeProcess(process_.get(), &code);
    return code;
}

bool StartedProcess::EndAll(DWORD waitMs) {
    if (!process_) return true;
    if (!(job_ && TerminateJobObject(job_.get(), 1))) TerminateProcess(process_.get(), 1);
    return PumpUntilSignaled(process_.get(), waitMs);
}

}  // namespace dt
