#pragma once
// What the user sees of a run outside the log: the status line while it
// goes and after it, the marks on the rows, the closing message, and the
// next start's line on the last run (read back from its record). No
// Windows calls.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/LogRules.h"
#include "core/TaskOutcome.h"

namespace dt {

// A task's result as the summaries count it.
enum class ResultKind { Normal, ErrorExit, StartFailed, Fault, TimeLimit, Cancelled };
ResultKind KindOf(TaskOutcome::Kind outcome);
// Neither ended normally nor stopped by the user: what the taskbar shows in red.
bool Failed(ResultKind kind);

// Of two results of one row, the one its mark shows: a failure over a time
// limit over 中止 over a normal end.
ResultKind HeavierResult(ResultKind a, ResultKind b);

// The short mark drawn before a row's name once its task has ended.
std::string ResultMark(ResultKind kind);

// "12:34" (minutes and seconds), "1:02:03" from an hour on.
std::string ElapsedText(uint64_t seconds);
// "実行中 2/5: <name>(経過 12:34)".
std::string RunningStatusText(int number, int total, const std::string& name, uint64_t seconds);

// "5 件中 4 件正常終了、1 件時間制限で終了"; "実行したタスクはありません" for none.
std::string TallyText(const std::vector<ResultKind>& results);

// A run as its record tells it.
struct RunReport {
    LocalTime Start{};
    std::optional<LocalTime> End;   // none: the record stops before the run's end
    std::string CutShort;           // "実行が中断されました(...)" when it was cut short
    std::vector<ResultKind> Results;
};
// "前回の実行 12/12 23:00〜01:34: <tally>", with the interruption after the
// tally; "前回の実行 12/12 23:00〜: 最後まで記録されていません" without an end.
std::string RunReportText(const RunReport& report);

// The message after a run that does not end the session: its first line,
// then, when any task did not end normally, how many, and the result lines.
std::string ClosingMessageText(const std::vector<ResultKind>& results, const std::vector<std::string>& resultLines);

}  // namespace dt
