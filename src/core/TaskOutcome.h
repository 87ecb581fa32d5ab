#pragma once
// How a task's run went, for the result lines at the end of a run: what a
// task's Run returns. A task of several tools returns the heaviest of their
// outcomes; a task that has nothing to tell simply ended.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

struct TaskOutcome {
    // In rising order of weight: a task of several tools (CHKDSK per drive)
    // keeps the heaviest outcome of any of them. A fault weighs more than a
    // refused start (something ran and broke); the program's own fault in the
    // task is what the user must hear of, unless the user stopped the task.
    enum Kind { Ended, Success, ErrorExit, StartFailed, Exception, TimeLimit, InternalError, Cancelled } What = Ended;
    // The exit code of ErrorExit, the system's error of StartFailed, the
    // exception code of Exception.
    uint32_t Code = 0;
};

// Of a task's outcome so far and a later tool's, the one the task reports:
// the heavier, the later one when they weigh the same.
TaskOutcome HeavierOutcome(const TaskOutcome& sofar, const TaskOutcome& later);

// An exception code as the texts show it: "0xC0000005".
std::string ExceptionCodeText(uint32_t code);

// "正常終了", "エラー終了(終了コードN)", "起動できませんでした(エラーN)",
// for want of an administrator's rights (a start refused with 740; an exit
// code 740, or access denied or elevation required as an HRESULT) "起動できませんでした(管理者の権限が必要です、エラー740)"
// and "エラー終了(管理者の権限が必要です、終了コードN)",
// "異常終了(例外0xC0000005)", "時間制限で終了", "異常終了(内部エラー)",
// "中止" or "終了".
std::string TaskOutcomeText(const TaskOutcome& outcome);
// The outcome a text of TaskOutcomeText stands for; none for any other text.
std::optional<TaskOutcome> ReadTaskOutcomeText(const std::string& text);

}  // namespace dt
