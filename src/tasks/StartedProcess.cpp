#include "tasks/StartedProcess.h"

#include <vector>

#include "core/AppLog.h"
#include "platform/MessagePump.h"
#include "platform/NativeSystemFolder.h"
#include "platform/TextConv.h"
#include "tasks/ProcessTree.h"
#include "tasks/ToolJobNotice.h"

namespace dt {

namespace {

// A job for the tool's whole tree. Closing our handle leaves the processes
// running: a tool that ends normally may leave helpers the user relies on.
UniqueHandle MakeJob() { return UniqueHandle(CreateJobObjectW(nullptr, nullptr)); }

std::shared_ptr<ProcessStartCalls> MakeSystemCalls() { return std::make_shared<ProcessStartCalls>(); }

}  // namespace

constinit Seam<ProcessStartCalls> ProcessStartCallsSeam(MakeSystemCalls);

bool ProcessStartCalls::Create(wchar_t* commandLine, DWORD flags, const wchar_t* folder, STARTUPINFOW& startup,
                               PROCESS_INFORMATION& info) {
    // System32 and a bare name mean the system's own tools, as Explorer
    // shows them (dism, defrag, sfc exist only as 64-bit programs there),
    // for this call only.
    const NativeSystemFolderScope nativeFolders;
    return CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, flags, nullptr, folder, &startup, &info) !=
           FALSE;
}

bool ProcessStartCalls::AssignToJob(HANDLE job, HANDLE process) {
    return AssignProcessToJobObject(job, process) != FALSE;
}

bool StartedProcess::Start(const std::string& commandLine, WORD show, const std::string& folder) {
    std::wstring line = Widen(commandLine);
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION info{};
    const std::wstring wideFolder = Widen(folder);
    const wchar_t* currentFolder = folder.empty() ? nullptr : wideFolder.c_str();
    ProcessStartCalls& calls = ProcessStartCallsSeam.Get();
    // Suspended until it is in the job, so that nothing it starts escapes it;
    // out of the program's own job, where that job lets it go.
    bool started = calls.Create(buffer.data(), CREATE_SUSPENDED | CREATE_BREAKAWAY_FROM_JOB, currentFolder, startup, info);
    if (!started && GetLastError() == ERROR_ACCESS_DENIED)
        started = calls.Create(buffer.data(), CREATE_SUSPENDED, currentFolder, startup, info);
    if (!started) {
        error_ = GetLastError();
        return false;
    }
    UniqueHandle created(info.hProcess);
    const UniqueHandle thread(info.hThread);
    id_ = info.dwProcessId;
    UniqueHandle job = MakeJob();
    if (job && calls.AssignToJob(job.get(), created.get())) {
        job_ = std::move(job);
    } else if (FirstToolWithoutJob()) {
        AddLog(ToolWithoutJobLogLine(GetLastError()));  // of the call that failed
    }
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
    if (!(job_ && TerminateJobObject(job_.get(), 1))) EndProcessTree(process_.get(), id_);
    return PumpUntilSignaled(process_.get(), waitMs);
}

}  // namespace dt
