#pragma once
// The program's own fault that nothing closer caught: a structured
// exception (an access violation in the program, or in a plug-in called
// inside it), a C++ exception that left start-up or the automatic run, or
// std::terminate. Each is written as the log's last line (and so to the
// LogFile) and into LastRun.log, the screen saver is put back if a run
// switched it off, and the process ends: no system box waits all night for
// a click.
#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace dt {

class frmLog;

class CrashRecord {
public:
    // Installs the process's unhandled-exception filter and terminate
    // handler, and SEM_NOGPFAULTERRORBOX (which the tools the program
    // starts inherit); one at a time.
    explicit CrashRecord(const frmLog& log);
    // Puts back what was there before.
    ~CrashRecord();
    CrashRecord(const CrashRecord&) = delete;
    CrashRecord& operator=(const CrashRecord&) = delete;

    // What a crash puts back of a run, for the life of the scope (the main
    // window's).
    class PutBack {
    public:
        PutBack(CrashRecord& record, std::function<void()> putBack);
        ~PutBack();
        PutBack(const PutBack&) = delete;
        PutBack& operator=(const PutBack&) = delete;

    private:
        CrashRecord& record_;
    };

    // The filter's work, without ending the process: the line, the put-back,
    // the record.
    void RecordException(uint32_t code, uintptr_t address);
    void RecordInternalError(const std::string& what);

private:
    void Record(const std::string& line);

    const frmLog& log_;
    std::function<void()> putBack_;
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_ = nullptr;
    std::terminate_handler previousTerminate_ = nullptr;
    UINT previousMode_ = 0;
};

}  // namespace dt
