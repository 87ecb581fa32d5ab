/*
 * Builds the office summary from each computer's record: the last run is parsed with LastRunReport
 * and turned into a row. Each listed computer without a record gets a not-run row, and the rows
 * come out ordered by upper-cased name. SummaryCsv writes the rows as UTF-8 with its mark, and
 * SummaryExitCodeOf turns them into the exit code. The option and file-name helpers map between
 * the command line, the record files and the computer names.
 */
#include "app/SummaryRules.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/RunRecordRules.h"
#include "app/RunReport.h"
#include "platform/TextRules.h"

namespace dt {

namespace {

const char* const kNotRun = "未実行";
const char* const kUnreadable = "記録を読めません";
const char* const kUnfinished = "最後まで記録されていません";
const std::string kRecordExtension = ".log";

std::string TimeText(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return text;
}

// Local seconds counted from DaysSinceEpoch; only used for differences between two times.
long long SecondsOf(const LocalTime& t) {
    return static_cast<long long>(DaysSinceEpoch(t)) * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second;
}

// The separator goes only between texts: {"A", "B"} gives "A / B", and an empty list gives "".
std::string Joined(const std::vector<std::string>& texts, const std::string& separator) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

SummaryRow RowOf(const ComputerRecord& record, const LocalTime& now) {
    SummaryRow row;
    row.Computer = record.Computer;
    const auto report = LastRunReport(record.Text);
    // A record holding no run leaves Start and End empty and AllNormal false.
    if (!report) {
        row.Tally = row.Worst = kUnreadable;
        return row;
    }
    row.Start = TimeText(report->Start);
    if (report->End) row.End = TimeText(*report->End);
    // A start more than 86,400 seconds before now reads as not run, though its times are still
    // shown; exactly 24 hours still counts.
    if (SecondsOf(now) - SecondsOf(report->Start) > 86400) {
        row.Tally = row.Worst = kNotRun;
        return row;
    }
    row.Tally = TallyText(report->Results);
    if (!report->CutShort.empty()) row.Tally += "、" + report->CutShort;
    if (!report->End) row.Tally += "、" + std::string(kUnfinished);
    // AllNormal needs an end, nothing cut short, and each result normal; with an end and no
    // results it stays true and Worst stays empty.
    bool allNormal = report->End.has_value() && report->CutShort.empty();
    if (!report->Results.empty()) {
        ResultKind worst = ResultKind::Normal;
        for (ResultKind kind : report->Results) {
            worst = HeavierResult(worst, kind);
            allNormal = allNormal && kind == ResultKind::Normal;
        }
        row.Worst = ResultKindText(worst);
    }
    row.NotNormal = Joined(report->NotNormal, " / ");
    row.AllNormal = allNormal;
    return row;
}

// Quoting happens only for a comma, a quote, CR or LF, and inner quotes are doubled: a"b becomes
// "a""b".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::optional<std::string> ParseSummaryOption(const std::string& args) {
    static const std::string option = "/SUMMARY";
    const std::string text = TrimBlanks(args);
    // The option's case does not count, so "/summary" is also taken.
    if (text.size() < option.size() || ToUpperAscii(text.substr(0, option.size())) != option) return std::nullopt;
    std::string rest = text.substr(option.size());
    // Something other than a blank or a quote right after the option, as in "/SUMMARYX", means it
    // is not this option.
    if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t' && rest[0] != '"') return std::nullopt;
    rest = TrimBlanks(rest);
    // Quotes come off only when both ends have one: /summary "Logs Folder" gives Logs Folder.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = TrimBlanks(rest.substr(1, rest.size() - 2));
    return rest;
}

std::optional<std::string> ComputerOfRecordFile(const std::string& fileName) {
    // The bare ".log" has no computer name and is refused.
    if (fileName.size() <= kRecordExtension.size()) return std::nullopt;
    const size_t stem = fileName.size() - kRecordExtension.size();
    // The extension is compared in upper case: "PC01.LOG" gives "PC01".
    if (ToUpperAscii(fileName.substr(stem)) != ToUpperAscii(kRecordExtension)) return std::nullopt;
    return fileName.substr(0, stem);
}

std::string RecordFileName(const std::string& computer) { return computer + kRecordExtension; }

std::vector<std::string> ComputerListNames(const std::string& text) {
    std::vector<std::string> names;
    for (const std::string& raw : SplitText(text, '\n')) {
        std::string line = raw;
        // Takes off the CR of CR LF lines before trimming, so such files read the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = TrimBlanks(line);
        // A comment mark counts only at the start of the trimmed line.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        names.push_back(line);
    }
    return names;
}

std::vector<SummaryRow> SummaryRows(const std::vector<ComputerRecord>& records,
                                    const std::vector<std::string>& listed, const LocalTime& now) {
    std::map<std::string, SummaryRow> rows;  // by the name in upper case
    // Records whose names differ only in case share one row; the later record wins.
    for (const ComputerRecord& record : records) rows[ToUpperAscii(record.Computer)] = RowOf(record, now);
    for (const std::string& name : listed) {
        const std::string key = ToUpperAscii(name);
        // A listed name that already has a record keeps the record's row and spelling.
        if (rows.count(key)) continue;
        SummaryRow row;
        row.Computer = name;
        row.Tally = row.Worst = kNotRun;
        rows[key] = row;
    }
    std::vector<SummaryRow> sorted;
    // The map's order by upper-case key is the rows' order.
    for (auto& entry : rows) sorted.push_back(std::move(entry.second));
    return sorted;
}

std::string SummaryCsv(const std::vector<SummaryRow>& rows) {
    std::string csv = "\xEF\xBB\xBF";
    csv += "コンピューター,開始,終了,結果,最も悪い結果,正常に終了しなかったタスク\r\n";
    for (const SummaryRow& row : rows) {
        csv += CsvField(row.Computer) + "," + CsvField(row.Start) + "," + CsvField(row.End) + "," +
               CsvField(row.Tally) + "," + CsvField(row.Worst) + "," + CsvField(row.NotNormal) + "\r\n";
    }
    return csv;
}

int SummaryExitCodeOf(const std::vector<SummaryRow>& rows) {
    for (const SummaryRow& row : rows)
        if (!row.AllNormal) return SummarySomeNot;
    return SummaryAllNormal;
}

}  // namespace dt
