#pragma once
// The run's milestones as typed events, and the one table of words that
// turns each into its log line and, for the next morning's reader, back.
// The reader follows the run's order, so that a line a task's name (or a
// tool's output) happens to spell is never taken for a milestone of the
// run: inside a task only its own result and an interruption count. No
// Windows calls.
#include <cstdint>
#include <optional>
#include <string>

#include "core/TaskOutcome.h"

namespace dt {

enum class Interruption { WindowClosed, LogOff, Shutdown };

enum class RunEventKind {
    RunStarted,         // "実行"
    ScreenSaverOption,  // "スクリーンセーバーの起動抑止オプション:<tick>" (before and after the tasks)
    TaskVisited,        // "<name>実行:<tick>"
    CancelState,        // "キャンセル:<asked>"
    TaskStarted,        // "<name>実行"
    TaskEnded,          // "結果:<name>:<outcome>(<m>分<s>秒)"
    FinishVisited,      // "終了タスク実行:<tick>"
    FinishStarted,      // "終了タスク実行"
    AllTasksDone,       // "全タスク完了"
    AutoEndOption,      // "自動終了オプション:<tick>"
    ProgramEnding,      // "Dusktenderを終了します"
    RunOver,            // "終了"
    Interrupted,        // "実行が中断されました(<reason>)"
};

struct RunEvent {
    RunEventKind Kind = RunEventKind::RunStarted;
    std::string Name;          // TaskVisited, TaskStarted, TaskEnded
    bool Flag = false;         // the tick or the cancel request of the kinds that show one
    TaskOutcome Outcome;       // TaskEnded
    uint64_t Seconds = 0;      // TaskEnded
    Interruption Why = Interruption::WindowClosed;  // Interrupted

    static RunEvent Of(RunEventKind kind);
    static RunEvent Flagged(RunEventKind kind, bool flag);
    static RunEvent Task(RunEventKind kind, const std::string& name, bool flag = false);
    static RunEvent Ended(const std::string& name, const TaskOutcome& outcome, uint64_t seconds);
    static RunEvent Cut(Interruption why);
};
bool operator==(const RunEvent& a, const RunEvent& b);

// The event's line as the log shows it (without the time stamp).
std::string RunEventLine(const RunEvent& event);

// Reads a run's lines (their text, without the stamps) one by one, in
// order, and tells which are the run's events. A record may hold several
// runs one after another; each "実行" outside a task begins the next.
class RunEventReader {
public:
    // The event this line is at this point of the run, if any.
    std::optional<RunEvent> Next(const std::string& text);

private:
    enum class State { Idle, Opening, Tasks, Visited, AfterCancel, Running, Closing, FinishVisited, Finishing, Closed };
    std::optional<RunEvent> Read(const std::string& text);
    State state_ = State::Idle;
    std::string task_;  // the task whose lines are being read
};

}  // namespace dt
