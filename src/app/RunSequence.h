#pragma once
// The run: every ticked task row in order, each to its end, then one result
// line per ticked task, the finish action and, when asked for, the end of
// the program. The system stays awake from the first task to the finish
// action. The window side is reached through RunHost, so the sequence's
// decisions stand on their own.
#include <cstdint>
#include <string>

namespace dt {

class RunHost {
public:
    virtual ~RunHost() = default;
    virtual void SetEditMode(bool enabled) = 0;
    virtual void SaveMainSettings() = 0;
    virtual void DoEvents() = 0;  // handle pending window messages
    virtual int RowCount() = 0;   // task rows plus the finish row
    virtual bool RowTicked(int row) = 0;
    virtual bool ScreenSaverOffTicked() = 0;
    virtual bool AutoEndTicked() = 0;
    virtual void SetScreenSaveActive(bool active) = 0;
    virtual void KeepSystemAwake(bool awake) = 0;
    // Milliseconds of a clock that wraps at 2^32 (GetTickCount).
    virtual uint32_t TickCount() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool CancelRequested() = 0;
    virtual void ClearCancelRequested() = 0;
    virtual void RunFinishAction() = 0;
    // Saves everything and ends the program; does not come back.
    virtual void Unload() = 0;
};

// Runs the sequence over the global task list. Returns when it is over,
// unless it ends the program.
void RunTaskSequence(RunHost& host);

// "<task name>:内部エラー:<what>": the program's own fault inside a task's run.
std::string InternalErrorLogLine(const std::string& taskName, const std::string& what);

}  // namespace dt
