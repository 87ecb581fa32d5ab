/*
 * Turns task outcomes and run times into what the window shows: result kinds and marks, elapsed
 * times, tallies, the last-run line and the night's exit code. ResultKind is the common measure.
 * KindOf maps a task's outcome onto it, WeightOf ranks kinds for HeavierResult, and kKinds gives
 * both the words and the order TallyText names them in. FitStatusLine splits a line into Head,
 * Tail and Right, using the caller's measure to decide how much of Tail fits and whether Right
 * moves to the second row.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace dt {

namespace {

// Pads to two digits with a leading zero: 5 gives "05".
std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string MonthDay(const LocalTime& t) { return std::to_string(t.Month) + "/" + std::to_string(t.Day); }
std::string HourMinute(const LocalTime& t) { return TwoDigits(t.Hour) + ":" + TwoDigits(t.Minute); }

// Counts days in years that start on 1 March, so a leap day falls at a year's end. era is a
// 400-year cycle of 146097 days, yoe the year within it, and doy the day from 1 March. For
// 1970-01-01: y=1969, era=4, yoe=369, mp=10, doy=306, doe=135080, and 4*146097+135080-719468 gives
// 0.
long DaysOf(const LocalTime& t) {
    const int y = t.Year - (t.Month <= 2 ? 1 : 0);
    // Subtracting 399 first makes a negative year round down to the earlier era.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - static_cast<int>(era * 400);
    const int mp = (t.Month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + t.Day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The kinds in the order the tally names them, with their words.
struct KindWords {
    ResultKind Kind;
    const char* Words;
};
// TallyText names the kinds in this order, so Normal always comes first.
const std::array<KindWords, 6> kKinds{{
    {ResultKind::Normal, "正常終了"},
    {ResultKind::ErrorExit, "エラー終了"},
    {ResultKind::StartFailed, "起動失敗"},
    {ResultKind::Fault, "異常終了"},
    {ResultKind::TimeLimit, "時間制限で終了"},
    {ResultKind::Cancelled, "中止"},
}};

}  // namespace

// Exception and InternalError are both counted as Fault. Success, Ended and any other value fall
// through to Normal.
ResultKind KindOf(TaskOutcome::Kind outcome) {
    switch (outcome) {
    case TaskOutcome::ErrorExit: return ResultKind::ErrorExit;
    case TaskOutcome::StartFailed: return ResultKind::StartFailed;
    case TaskOutcome::Exception:
    case TaskOutcome::InternalError: return ResultKind::Fault;
    case TaskOutcome::TimeLimit: return ResultKind::TimeLimit;
    case TaskOutcome::Cancelled: return ResultKind::Cancelled;
    case TaskOutcome::Success:
    case TaskOutcome::Ended: break;
    }
    return ResultKind::Normal;
}

// Cancelled is not a failure, so a run the user stopped leaves the taskbar in its normal colour.
bool Failed(ResultKind kind) { return kind != ResultKind::Normal && kind != ResultKind::Cancelled; }

// Returns "" for a kind missing from kKinds. All six kinds are listed there.
std::string ResultKindText(ResultKind kind) {
    for (const KindWords& words : kKinds)
        if (words.Kind == kind) return words.Words;
    return "";
}

long DaysSinceEpoch(const LocalTime& time) { return DaysOf(time); }

namespace {
// Every failure kind weighs 3, so of two different failures HeavierResult keeps the first.
int WeightOf(ResultKind kind) {
    switch (kind) {
    case ResultKind::Normal: return 0;
    case ResultKind::Cancelled: return 1;
    case ResultKind::TimeLimit: return 2;
    case ResultKind::ErrorExit:
    case ResultKind::StartFailed:
    case ResultKind::Fault: break;
    }
    return 3;
}
}  // namespace

// b wins only when it is strictly heavier; on a tie, a is kept.
ResultKind HeavierResult(ResultKind a, ResultKind b) { return WeightOf(b) > WeightOf(a) ? b : a; }

std::string ResultMark(ResultKind kind) {
    switch (kind) {
    case ResultKind::Normal: return "○";
    case ResultKind::TimeLimit: return "△";
    case ResultKind::Cancelled: return "―";
    case ResultKind::ErrorExit:
    case ResultKind::StartFailed:
    case ResultKind::Fault: break;
    }
    return "×";
}

// An arrow rather than a triangle: the right-pointing triangle is not in
// code page 932, so the fonts of Windows 2000 and XP lack it.
const char* const RunningMark = "→";

// 65 seconds gives "1分05秒". 3725 seconds gives "1時間02分", because seconds are dropped from the
// first hour on.
std::string ElapsedText(uint64_t seconds) {
    const uint64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
    if (hours == 0) return std::to_string(minutes) + "分" + TwoDigits(static_cast<int>(seconds % 60)) + "秒";
    return std::to_string(hours) + "時間" + TwoDigits(static_cast<int>(minutes)) + "分";
}

StatusLine RunningStatusLine(int number, int total, const std::string& name, uint64_t seconds) {
    return {"実行中 " + std::to_string(number) + "/" + std::to_string(total) + ": ", name,
            "経過 " + ElapsedText(seconds)};
}

const char* const CancelledStatusText = "キャンセルしました。実行中のタスクの終了を待っています";

namespace {

// Where each character of a UTF-8 text ends: a cut never splits one.
std::vector<size_t> CharacterEnds(const std::string& text) {
    // A byte of the form 10xxxxxx continues a character, so an end is recorded before every other
    // byte and at the text's end. "aあ" gives ends 1 and 4; an empty text gives none.
    std::vector<size_t> ends;
    for (size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    return ends;
}

// Head and as much of Tail as fits in width, with "…" where Tail is cut.
std::string FitLeft(const StatusLine& line, int width, const std::function<int(const std::string&)>& measure) {
    // Grows the cut by one character at a time and stops at the first one that overflows. If even
    // one character does not fit, the result is Head plus "…", which may be wider than width.
    if (line.Tail.empty() || measure(line.Head + line.Tail) <= width) return line.Head + line.Tail;
    std::string best = line.Head + "…";
    for (size_t end : CharacterEnds(line.Tail)) {
        std::string tried = line.Head + line.Tail.substr(0, end) + "…";
        if (measure(tried) > width) break;
        best = std::move(tried);
    }
    return best;
}

}  // namespace

StatusFit FitStatusLine(const StatusLine& line, int width, int gap,
                        const std::function<int(const std::string&)>& measure) {
    StatusFit fit;
    // Right is capped at the whole width.
    fit.RightWidth = line.Right.empty() ? 0 : std::min(measure(line.Right), width);
    // The room left on the first row for the left part once Right and the gap are taken.
    const int beside = width - (line.Right.empty() ? 0 : fit.RightWidth + gap);
    const std::string least = line.Head + (line.Tail.empty() ? "" : "…");
    // Right drops to the second row only when even Head plus its ellipsis cannot fit beside it.
    fit.RightBelow = !line.Right.empty() && measure(least) > beside;
    fit.LeftWidth = fit.RightBelow ? width : beside;
    fit.Left = FitLeft(line, fit.LeftWidth, measure);
    return fit;
}

// {Normal, Normal, TimeLimit} gives "3 件中 2 件正常終了、1 件時間制限で終了".
std::string TallyText(const std::vector<ResultKind>& results) {
    if (results.empty()) return "実行したタスクはありません";
    std::string text = std::to_string(results.size()) + " 件中 ";
    bool first = true;
    for (const KindWords& kind : kKinds) {
        size_t count = 0;
        for (ResultKind result : results) count += result == kind.Kind ? 1 : 0;
        // "0 件正常終了" is said: that none ended normally is the news.
        if (count == 0 && kind.Kind != ResultKind::Normal) continue;
        text += (first ? "" : "、") + std::to_string(count) + " 件" + kind.Words;
        first = false;
    }
    return text;
}

std::string RunReportText(const RunReport& report) {
    const StatusLine line = RunReportLine(report);
    // The tally comes after ": " and Tail after the tally, so an interruption reads last.
    return line.Head + (line.Right.empty() ? "" : ": " + line.Right) + line.Tail;
}

StatusLine RunReportLine(const RunReport& report) {
    StatusLine line{"前回の実行 " + MonthDay(report.Start) + " " + HourMinute(report.Start) + "〜", "", ""};
    if (!report.End) {
        line.Head += ": 最後まで記録されていません";
        return line;
    }
    const long days = DaysOf(*report.End) - DaysOf(report.Start);
    // The end's date is shown only when the end is not on the start's day or the next. With a
    // start of 12/12 23:00, an end on 12/13 gives "〜01:34", while an end on 12/14, or one before
    // the start, gives "〜12/14 01:34".
    if (days < 0 || days > 1) line.Head += MonthDay(*report.End) + " ";
    line.Head += HourMinute(*report.End);
    if (!report.CutShort.empty()) line.Tail = "、" + report.CutShort;
    line.Right = TallyText(report.Results);
    return line;
}

std::string ClosingMessageText(const std::vector<ResultKind>& results, const std::vector<std::string>& resultLines) {
    std::string text = "全てのタスクが完了しました。";
    size_t notNormal = 0;
    // Here Cancelled counts as not normal, unlike in Failed.
    for (ResultKind result : results) notNormal += result == ResultKind::Normal ? 0 : 1;
    if (notNormal == 0) return text;
    // Uses CR LF line breaks, with an empty line between the count and the result lines.
    text += "\r\n" + std::to_string(notNormal) + " 件のタスクが正常に終了しませんでした。\r\n";
    for (const std::string& line : resultLines) text += "\r\n" + line;
    return text;
}

int NightExitCodeOf(bool ran, bool stopped, const std::vector<ResultKind>& results) {
    if (!ran) return ExitNotStarted;
    bool allNormal = true;
    for (ResultKind result : results) {
        // A Cancelled result marks the run as stopped even when the caller passed false.
        if (result == ResultKind::Cancelled) stopped = true;
        allNormal = allNormal && result == ResultKind::Normal;
    }
    // Stopped wins over failures: {Normal, ErrorExit, Cancelled} gives 2. A run with no results
    // gives 0.
    if (stopped) return ExitStopped;
    return allNormal ? ExitAllNormal : ExitSomeFailed;
}

}  // namespace dt
