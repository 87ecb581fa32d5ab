#include "app/RunReport.h"

#include <array>
#include <cstdio>

namespace dt {

namespace {

std::string TwoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string MonthDay(const LocalTime& t) { return std::to_string(t.Month) + "/" + std::to_string(t.Day); }
std::string HourMinute(const LocalTime& t) { return TwoDigits(t.Hour) + ":" + TwoDigits(t.Minute); }

// Days since 1970-01-01 of a calendar date (the proleptic Gregorian calendar).
long DaysOf(const LocalTime& t) {
    const int y = t.Year - (t.Month <= 2 ? 1 : 0);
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
const std::array<KindWords, 6> kKinds{{
    {ResultKind::Normal, "正常終了"},
    {ResultKind::ErrorExit, "エラー終了"},
    {ResultKind::StartFailed, "起動失敗"},
    {ResultKind::Fault, "異常終了"},
    {ResultKind::TimeLimit, "時間制限で終了"},
    {ResultKind::Cancelled, "中止"},
}};

}  // namespace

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

bool Failed(ResultKind kind) { return kind != ResultKind::Normal && kind != ResultKind::Cancelled; }

namespace {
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

ResultKind HeavierResult(ResultKind a, ResultKind b) { return WeightOf(b) > WeightOf(a) ? b : a; }

std::string ResultMark(ResultKind kind) {
    switch (kind) {
    case ResultKind::Normal: return "✓";
    case ResultKind::TimeLimit: return "△";
    case ResultKind::Cancelled: return "■";
    case ResultKind::ErrorExit:
    case ResultKind::StartFailed:
    case ResultKind::Fault: break;
    }
    return "✗";
}

std::string ElapsedText(uint64_t seconds) {
    const uint64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
    const std::string tail = TwoDigits(static_cast<int>(seconds % 60));
    if (hours == 0) return std::to_string(minutes) + ":" + tail;
    return std::to_string(hours) + ":" + TwoDigits(static_cast<int>(minutes)) + ":" + tail;
}

std::string RunningStatusText(int number, int total, const std::string& name, uint64_t seconds) {
    return "実行中 " + std::to_string(number) + "/" + std::to_string(total) + ": " + name + "(経過 " +
           ElapsedText(seconds) + ")";
}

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
    std::string text = "前回の実行 " + MonthDay(report.Start) + " " + HourMinute(report.Start) + "〜";
    if (!report.End) return text + ": 最後まで記録されていません";
    // The end's date only when it is not the start's day or the next.
    const long days = DaysOf(*report.End) - DaysOf(report.Start);
    if (days < 0 || days > 1) text += MonthDay(*report.End) + " ";
    text += HourMinute(*report.End) + ": " + TallyText(report.Results);
    if (!report.CutShort.empty()) text += "、" + report.CutShort;
    return text;
}

std::string ClosingMessageText(const std::vector<ResultKind>& results, const std::vector<std::string>& resultLines) {
    std::string text = "全てのタスクが完了しました。";
    size_t notNormal = 0;
    for (ResultKind result : results) notNormal += result == ResultKind::Normal ? 0 : 1;
    if (notNormal == 0) return text;
    text += "\r\n" + std::to_string(notNormal) + " 件のタスクが正常に終了しませんでした。\r\n";
    for (const std::string& line : resultLines) text += "\r\n" + line;
    return text;
}

}  // namespace dt
