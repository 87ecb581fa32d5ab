/*
 * Reads a record's text back to find its last run. Lines are split, and only those with a
 * well-formed time stamp go, in order, to a RunEventReader. The events after the last 実行 build a
 * RunReport with its start, each task's result kind, the results that were not normal, and its
 * end. UnfinishedRunLine reports a last run without an end, and LastRunReport hands the report
 * over as it is.
 */
#include "app/RunRecordRules.h"

#include <vector>

#include "app/RunEvents.h"

namespace dt {

namespace {

// "yyyy/mm/dd hh:nn:ss " before every non-empty line.
const size_t kStampLength = 19;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Stamped(const std::string& line) {
    // Checks the 19 stamp characters and the space after them, indexes 0 to 19: digits where the
    // pattern has d, and the same '/', ' ' or ':' elsewhere. A line of only 19 characters is
    // rejected.
    static const char pattern[] = "dddd/dd/dd dd:dd:dd ";
    if (line.size() < kStampLength + 1) return false;
    for (size_t i = 0; i <= kStampLength; ++i)
        if (pattern[i] == 'd' ? !IsDigit(line[i]) : line[i] != pattern[i]) return false;
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Splits on LF and drops one CR before it, so CR LF and bare LF both work. A final line
        // break adds no empty line, but blank lines inside the text are kept.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Digits only (Stamped checked them).
int Number(const std::string& line, size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) n = n * 10 + (line[i] - '0');
    return n;
}

LocalTime StampOf(const std::string& line) {
    // Positions follow the stamp: year at 0, month at 5, day at 8, hour at 11, minute at 14,
    // second at 17.
    return {Number(line, 0, 4), Number(line, 5, 2), Number(line, 8, 2),
            Number(line, 11, 2), Number(line, 14, 2), Number(line, 17, 2)};
}

// The record's last run as its events tell it. Only stamped lines are the
// log's own: a line without a stamp is the continuation of another's text.
struct LastRun {
    std::string StartLine;  // its stamped "実行"
    RunReport Report;
    std::string LastLine;   // the record's last non-empty line
};

std::optional<LastRun> ReadLastRun(const std::string& recordText) {
    std::optional<LastRun> run;
    RunEventReader reader;
    for (const std::string& line : SplitLines(recordText)) {
        // LastLine follows every non-empty line after the run's start, stamped or not, so an
        // unstamped continuation can be the last line quoted.
        if (run && !line.empty()) run->LastLine = line;
        if (!Stamped(line)) continue;
        const auto event = reader.Next(line.substr(kStampLength + 1));
        if (!event) continue;
        const LocalTime at = StampOf(line);
        if (event->Kind == RunEventKind::RunStarted) {
            // Each 実行 replaces the run, so only the last run's report is kept.
            run.emplace();
            run->StartLine = run->LastLine = line;
            run->Report.Start = at;
            continue;
        }
        // run is set by now: from Idle the reader's first event can only be RunStarted.
        RunReport& report = run->Report;
        if (event->Kind == RunEventKind::TaskEnded) {
            report.Results.push_back(KindOf(event->Outcome.What));
            // Only results that are not Normal are listed, as "<name>:<outcome text>".
            if (report.Results.back() != ResultKind::Normal)
                report.NotNormal.push_back(event->Name + ":" + TaskOutcomeText(event->Outcome));
        }
        // The finish action may end the session before the run's last lines.
        const bool ends = event->Kind == RunEventKind::FinishStarted || event->Kind == RunEventKind::AllTasksDone ||
                          event->Kind == RunEventKind::Interrupted;
        // The first end is kept: a FinishStarted at 05:10 keeps End at 05:10 even when 全タスク完了
        // follows. CutShort is set only when an interruption is that first end.
        if (ends && !report.End) {
            report.End = at;
            if (event->Kind == RunEventKind::Interrupted) report.CutShort = RunEventLine(*event);
        }
    }
    return run;
}

}  // namespace

std::optional<std::string> UnfinishedRunLine(const std::string& recordText) {
    const auto run = ReadLastRun(recordText);
    // No run at all, or a run that reached an end, leaves nothing to report.
    if (!run || run->Report.End) return std::nullopt;
    // Only the start line's first 19 characters, its stamp, are quoted; the last line is quoted
    // whole, stamp included.
    return "前回の実行(" + run->StartLine.substr(0, kStampLength) + ")は最後まで記録されていません。最後の記録:" +
           run->LastLine;
}

std::optional<RunReport> LastRunReport(const std::string& recordText) {
    const auto run = ReadLastRun(recordText);
    if (!run) return std::nullopt;
    return run->Report;
}

}  // namespace dt
