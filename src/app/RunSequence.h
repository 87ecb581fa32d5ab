#pragma once
// The run: every ticked task row in order, each to its end, then one result
// line per ticked task, the finish action and, when asked for, the end of
// the program. The system stays awake from the first task to the finish
// action. The window side is reached through RunHost, so the sequence's
// decisions stand on their own.
#include <cstdint>
#include <string>
#include <vector>

#include "app/RunReport.h"

namespace dt {

// A ticked task's result, as the run logged it.
struct TaskResult {
    int Row = -1;
    ResultKind Kind = ResultKind::Normal;
    std::string Line;  // "結果:<task name>:<outcome>(<m>分<s>秒)"
};

// How far the run has come, for what the window shows of it.
struct RunProgress {
    int Total = 0;          // ticked tasks
    int Number = 0;         // the task running now, from 1; 0 when none is
    std::string Name;       // its name
    int Row = -1;           // its row
    uint32_t TaskStart = 0; // its start on the run's clock (TickCount)
    std::vector<TaskResult> Results;
    bool Over = false;      // every task has ended; the finish action may follow
};

class RunHost {
public:
    virtual ~RunHost() = default;
    virtual void SetEditMode(bool enabled) = 0;
    virtual void SaveMainSettings() = 0;
    virtual void DoEvents() = 0;  // handle pending window messages
    virtual int RowCount() = 0;   // task rows plus the finish row
    virtual bool RowTicked(int row) = 0;
    // The tasks a row runs, as places in TaskLists, in list order.
    virtual std::vector<size_t> RowTasks(int row) = 0;
    virtual bool ScreenSaverOffTicked() = 0;
    virtual bool AutoEndTicked() = 0;
    virtual void SetScreenSaveActive(bool active) = 0;
    virtual void KeepSystemAwake(bool awake) = 0;
    // Milliseconds of a clock that wraps at 2^32 (GetTickCount).
    virtual uint32_t TickCount() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // At the run's start, as each task starts and ends, and when the last has ended.
    virtual void ShowRunProgress(const RunProgress& progress) = 0;
    virtual bool CancelRequested() = 0;
    virtual void ClearCancelRequested() = 0;
    // False when the user stopped it in its countdown: the session stays.
    virtual bool RunFinishAction() = 0;
    // Saves everything and ends the program; does not come back.
    virtual void Unload() = 0;
};

// Runs the sequence over the global task list. Returns when it is over,
// unless it ends the program.
void RunTaskSequence(RunHost& host);

// "<task name>:内部エラー:<what>": the program's own fault inside a task's run.
std::string InternalErrorLogLine(const std::string& taskName, const std::string& what);

}  // namespace dt
