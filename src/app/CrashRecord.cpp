#include "app/CrashRecord.h"

#include "app/CrashLines.h"
#include "app/LastRunLog.h"
#include "app/frmLog.h"
#include "core/AppLog.h"

namespace dt {

namespace {

CrashRecord* installed = nullptr;
// A fault inside the record itself ends the process at once.
volatile LONG recording = 0;

bool FirstToRecord() { return InterlockedExchange(&recording, 1) == 0; }

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* exception = info ? info->ExceptionRecord : nullptr;
    const DWORD code = exception ? exception->ExceptionCode : 0;
    if (installed && FirstToRecord()) {
        try {
            installed->RecordException(code, exception ? reinterpret_cast<uintptr_t>(exception->ExceptionAddress) : 0);
        } catch (...) {
            // Ending is all that is left.
        }
    }
    TerminateProcess(GetCurrentProcess(), code);
    return EXCEPTION_EXECUTE_HANDLER;
}

[[noreturn]] void OnTerminate() {
    if (installed && FirstToRecord()) {
        try {
            std::string what = "std::terminate";
            if (const std::exception_ptr current = std::current_exception()) {
                try {
                    std::rethrow_exception(current);
                } catch (const std::exception& error) {
                    what = error.what();
                } catch (...) {
                }
            }
            installed->RecordInternalError(what);
        } catch (...) {
        }
    }
    TerminateProcess(GetCurrentProcess(), 3);
    for (;;) Sleep(INFINITE);  // TerminateProcess of this process does not come back
}

}  // namespace

CrashRecord::CrashRecord(const frmLog& log) : log_(log) {
    previousMode_ = SetErrorMode(0);  // the only way to read the mode before Vista
    SetErrorMode(previousMode_ | SEM_NOGPFAULTERRORBOX);
    previousFilter_ = SetUnhandledExceptionFilter(CrashFilter);
    previousTerminate_ = std::set_terminate(OnTerminate);
    installed = this;
}

CrashRecord::~CrashRecord() {
    installed = nullptr;
    std::set_terminate(previousTerminate_);
    SetUnhandledExceptionFilter(previousFilter_);
    SetErrorMode(previousMode_);
}

CrashRecord::PutBack::PutBack(CrashRecord& record, std::function<void()> putBack) : record_(record) {
    record_.putBack_ = std::move(putBack);
}

CrashRecord::PutBack::~PutBack() { record_.putBack_ = nullptr; }

void CrashRecord::RecordException(uint32_t code, uintptr_t address) {
    Record(CrashLogLine(code, address, static_cast<int>(2 * sizeof(void*))));
}

void CrashRecord::RecordInternalError(const std::string& what) { Record(InternalErrorEndLogLine(what)); }

void CrashRecord::Record(const std::string& line) {
    AddLog(line);
    if (putBack_) putBack_();
    KeepCrashLineInLastRunLog(log_);
}

}  // namespace dt
