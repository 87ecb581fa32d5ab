#pragma once
// What the user sees of a run outside the log: the status line while it
// goes and after it, the marks on the rows, the closing message, and the
// next start's line on the last run (read back from its record). No
// Windows calls.
#include <cstdint>
#include <functional>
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
// The kind's words as the tally says them: "正常終了", "エラー終了"...
std::string ResultKindText(ResultKind kind);
// Days since 1970-01-01 of the time's date (the proleptic Gregorian calendar).
long DaysSinceEpoch(const LocalTime& time);

// Of two results of one row, the one its mark shows: a failure over a time
// limit over 中止 over a normal end.
ResultKind HeavierResult(ResultKind a, ResultKind b);

// The mark drawn in its own column before a row once its task has ended:
// a glyph every Japanese font has had since Windows 2000 (all held by code
// page 932), none of them like the tick box's own tick.
std::string ResultMark(ResultKind kind);
// The mark of the row whose task runs now.
extern const char* const RunningMark;

// "1分05秒", "1時間02分" from an hour on: never read as a time of day.
std::string ElapsedText(uint64_t seconds);

// The status line in its parts: Head and Tail read as one text on the left,
// Right stands apart. Head and Right are always shown whole; only Tail is
// cut (with an ellipsis) where the line is short.
struct StatusLine {
    std::string Head;
    std::string Tail;
    std::string Right;
    bool operator==(const StatusLine& o) const { return Head == o.Head && Tail == o.Tail && Right == o.Right; }
};
// "実行中 2/5: " + name, "経過 12分34秒".
StatusLine RunningStatusLine(int number, int total, const std::string& name, uint64_t seconds);
// After キャンセル, while the running task ends.
extern const char* const CancelledStatusText;

// How the status line's parts share its width (in the measure's units, the
// line two rows high): Right beside the left part when the left's Head (with
// an ellipsis, if it has a Tail) still fits there, else on the second row;
// Left is Head plus as much of Tail as fits on one row, cut with "…". Where
// there is no Tail, Left is Head whole and may take both rows.
struct StatusFit {
    std::string Left;
    bool RightBelow = false;
    int LeftWidth = 0;   // the room the left part has on its row
    int RightWidth = 0;  // Right's own width (0 without one)
};
StatusFit FitStatusLine(const StatusLine& line, int width, int gap,
                        const std::function<int(const std::string&)>& measure);

// "5 件中 4 件正常終了、1 件時間制限で終了"; "実行したタスクはありません" for none.
std::string TallyText(const std::vector<ResultKind>& results);

// A run as its record tells it.
struct RunReport {
    LocalTime Start{};
    std::optional<LocalTime> End;   // none: the record stops before the run's end
    std::string CutShort;           // "実行が中断されました(...)" when it was cut short
    std::vector<ResultKind> Results;
    std::vector<std::string> NotNormal;  // "<task name>:<outcome>" of each task that did not end normally
};
// "前回の実行 12/12 23:00〜01:34: <tally>", with the interruption after the
// tally; "前回の実行 12/12 23:00〜: 最後まで記録されていません" without an end.
std::string RunReportText(const RunReport& report);
// The same for the status line: the times (and an interruption, which may be
// cut) on the left, the tally apart, never cut.
StatusLine RunReportLine(const RunReport& report);

// The message after a run that does not end the session: its first line,
// then, when any task did not end normally, how many, and the result lines.
std::string ClosingMessageText(const std::vector<ResultKind>& results, const std::vector<std::string>& resultLines);

// The program's exit code after an unattended night, for the scheduler's
// "last result": 0 every task ended normally, 1 at least one did not, 2 the
// run was stopped (キャンセル, the whole run's limit, the session's end, the
// window closed: a task left out as 中止 says so too), 3 it could not start.
enum NightExitCode : int { ExitAllNormal = 0, ExitSomeFailed = 1, ExitStopped = 2, ExitNotStarted = 3 };
int NightExitCodeOf(bool ran, bool stopped, const std::vector<ResultKind>& results);

}  // namespace dt
