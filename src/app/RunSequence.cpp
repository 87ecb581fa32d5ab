#include "app/RunSequence.h"

#include <exception>
#include <vector>

#include "app/RunEvents.h"
#include "core/AppLog.h"
#include "core/AppSettings.h"
#include "core/RunContext.h"
#include "core/TaskOutcome.h"
#include "core/basApps.h"
#include "tasks/ToolJobNotice.h"

namespace dt {

namespace {

void LogRunEvent(const RunEvent& event) { AddLog(RunEventLine(event)); }

void LogScreenSaverOption(RunHost& host, bool starting) {
    const bool ticked = host.ScreenSaverOffTicked();
    LogRunEvent(RunEvent::Flagged(RunEventKind::ScreenSaverOption, ticked));
    if (!ticked) return;
    AddLog(starting ? "スクリーンセーバーの起動抑止" : "スクリーンセーバーの起動抑止解除");
    host.SetScreenSaveActive(!starting);
}

// The system kept awake from the run's start until Release, or until the
// run is left by an exception from a task.
class AwakeDuringRun {
public:
    explicit AwakeDuringRun(RunHost& host) : host_(host) {
        AddLog("スリープ抑止");
        host_.KeepSystemAwake(true);
        held_ = true;
    }
    ~AwakeDuringRun() {
        try {
            Release();
        } catch (...) {
            // Leaving by an exception already; the system is let go all the same.
        }
    }
    AwakeDuringRun(const AwakeDuringRun&) = delete;
    AwakeDuringRun& operator=(const AwakeDuringRun&) = delete;
    void Release() {
        if (!held_) return;
        held_ = false;
        host_.KeepSystemAwake(false);
        AddLog("スリープ抑止解除");
    }

private:
    RunHost& host_;
    bool held_ = false;
};

// Whole seconds, rounded, between two readings of the wrapping clock.
uint64_t SecondsBetween(uint32_t start, uint32_t end) {
    const uint32_t ms = end - start;  // right across the wrap
    return (static_cast<uint64_t>(ms) + 500) / 1000;
}

// The tasks of a row that can run now, in list order. The wrappers are
// copies, so a task stays alive while it runs even if the list is released
// under it (the window closed during the run).
std::vector<clsTaskList> TasksAtRow(RunHost& host, int row) {
    std::vector<clsTaskList> tasks;
    for (size_t index : host.RowTasks(row))
        if (index < TaskLists.size() && TaskLists[index].Exist()) tasks.push_back(TaskLists[index]);
    return tasks;
}

// What the run hands each task: the host's clock and Cancel button, and
// the whole run's limit from the run's start.
class SequenceContext : public RunContext {
public:
    SequenceContext(RunHost& host, int limitMinutes)
        : RunContext(RunDeadline(host.TickCount(), limitMinutes)), host_(host) {}
    uint32_t Now() override { return host_.TickCount(); }
    bool CancelRequested() override { return host_.CancelRequested(); }

private:
    RunHost& host_;
};

// A task's run that throws costs that task, not the run: a line, the
// task's result, and the run goes on with the next task.
TaskOutcome RunTask(const clsTaskList& task, const std::string& name, RunContext& run) {
    try {
        return task.Run(run);
    } catch (const std::exception& error) {
        AddLog(InternalErrorLogLine(name, error.what()));
    } catch (...) {
        AddLog(InternalErrorLogLine(name, "不明な例外"));
    }
    return {TaskOutcome::InternalError, 0};
}

}  // namespace

std::string InternalErrorLogLine(const std::string& taskName, const std::string& what) {
    return taskName + ":内部エラー:" + what;
}

void RunTaskSequence(RunHost& host) {
    LogRunEvent(RunEvent::Of(RunEventKind::RunStarted));
    ResetToolWithoutJobNotice();  // said once in each run
    host.SetEditMode(false);
    host.SaveMainSettings();
    host.DoEvents();
    LogScreenSaverOption(host, true);
    AwakeDuringRun awake(host);
    SequenceContext run(host, ReadRunTimeLimitMinutes());

    // Each ticked task's result as soon as it is known, so that the record
    // on the disk has it should the night end here. A task that ran: what
    // it returned (a tool cannot be stopped by the Cancel button, so it
    // ended on its own). A ticked task that the Cancel button kept from
    // starting, or that the whole run's limit left out: "中止".
    const int rows = host.RowCount();
    RunProgress progress;
    for (int p = 0; p <= rows - 2; ++p)
        if (host.RowTicked(p)) progress.Total += static_cast<int>(TasksAtRow(host, p).size());
    host.ShowRunProgress(progress);
    int ordinal = 0;  // of the ticked tasks, run or not
    const auto result = [&](int row, const std::string& name, const TaskOutcome& outcome, uint64_t seconds) {
        const std::string line = RunEventLine(RunEvent::Ended(name, outcome, seconds));
        AddLog(line);
        progress.Number = 0;
        progress.Results.push_back({row, KindOf(outcome.What), line});
        host.ShowRunProgress(progress);
    };
    for (int p = 0; p <= rows - 2; ++p) {
        for (const clsTaskList& task : TasksAtRow(host, p)) {
            const std::string name = task.TaskName();
            const bool ticked = host.RowTicked(p);
            LogRunEvent(RunEvent::Task(RunEventKind::TaskVisited, name, ticked));
            LogRunEvent(RunEvent::Flagged(RunEventKind::CancelState, host.CancelRequested()));
            if (ticked) ++ordinal;
            // Past the whole run's limit no task starts; the finish action still comes.
            if (ticked && run.RemainingMs() == 0u) run.NoteLimitReached();
            if (ticked && !host.CancelRequested() && !run.LimitReached()) {
                LogRunEvent(RunEvent::Task(RunEventKind::TaskStarted, name));
                host.SetCaption(name + "の実行中");
                progress.Number = ordinal;
                progress.Name = name;
                progress.Row = p;
                progress.TaskStart = host.TickCount();
                host.ShowRunProgress(progress);
                host.DoEvents();
                const uint32_t start = host.TickCount();
                const TaskOutcome outcome = RunTask(task, name, run);
                result(p, name, outcome, SecondsBetween(start, host.TickCount()));
            } else if (ticked) {
                result(p, name, {TaskOutcome::Cancelled, 0}, 0);
            }
        }
    }
    progress.Over = true;
    host.ShowRunProgress(progress);

    LogScreenSaverOption(host, false);
    awake.Release();
    const bool finishTicked = host.RowTicked(rows - 1);
    LogRunEvent(RunEvent::Flagged(RunEventKind::FinishVisited, finishTicked));
    LogRunEvent(RunEvent::Flagged(RunEventKind::CancelState, host.CancelRequested()));
    bool finishStopped = false;  // the user chose to stay: no auto-end either
    if (finishTicked && !host.CancelRequested()) {
        LogRunEvent(RunEvent::Of(RunEventKind::FinishStarted));
        finishStopped = !host.RunFinishAction();
    }
    LogRunEvent(RunEvent::Of(RunEventKind::AllTasksDone));
    const bool autoEnd = host.AutoEndTicked();
    LogRunEvent(RunEvent::Flagged(RunEventKind::AutoEndOption, autoEnd));
    LogRunEvent(RunEvent::Flagged(RunEventKind::CancelState, host.CancelRequested()));
    if (autoEnd && !host.CancelRequested() && !finishStopped) {
        LogRunEvent(RunEvent::Of(RunEventKind::ProgramEnding));
        host.Unload();
        return;
    }
    host.ClearCancelRequested();
    host.SetCaption(AppTitle);
    host.SetEditMode(true);
    LogRunEvent(RunEvent::Of(RunEventKind::RunOver));
}

}  // namespace dt
