#include "app/RunRecordRules.h"

#include <vector>

namespace dt {

namespace {

// "yyyy/mm/dd hh:nn:ss " before every non-empty line.
const size_t kStampLength = 19;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Stamped(const std::string& line) {
    static const char pattern[] = "dddd/dd/dd dd:dd:dd ";
    if (line.size() < kStampLength + 1) return false;
    for (size_t i = 0; i <= kStampLength; ++i)
        if (pattern[i] == 'd' ? !IsDigit(line[i]) : line[i] != pattern[i]) return false;
    return true;
}

std::string TextOf(const std::string& line) { return Stamped(line) ? line.substr(kStampLength + 1) : line; }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool EndsRun(const std::string& text) {
    static const std::string interrupted = "実行が中断されました(";
    return text == "全タスク完了" || text == "終了タスク実行" || text.compare(0, interrupted.size(), interrupted) == 0;
}

}  // namespace

std::string InterruptedLine(Interruption why) {
    const char* reason = why == Interruption::LogOff     ? "ログオフ"
                         : why == Interruption::Shutdown ? "Windowsの終了"
                                                         : "ウィンドウが閉じられた";
    return std::string("実行が中断されました(") + reason + ")";
}

namespace {

// Where the record's last run begins: the run's own "実行"; a task's start
// line "<name>実行" is the same text for a task without a name, but always
// follows "キャンセル:False". lines.size() when there is none.
size_t LastRunStart(const std::vector<std::string>& lines) {
    for (size_t i = lines.size(); i-- > 0;)
        if (Stamped(lines[i]) && TextOf(lines[i]) == "実行" && (i == 0 || TextOf(lines[i - 1]) != "キャンセル:False"))
            return i;
    return lines.size();
}

// Digits only (Stamped checked them).
int Number(const std::string& line, size_t at, size_t length) {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) n = n * 10 + (line[i] - '0');
    return n;
}

LocalTime StampOf(const std::string& line) {
    return {Number(line, 0, 4), Number(line, 5, 2), Number(line, 8, 2),
            Number(line, 11, 2), Number(line, 14, 2), Number(line, 17, 2)};
}

// "結果:<task name>:<outcome>(<m>分<s>秒)": the outcome's kind. The name may
// hold a colon; the outcome does not.
std::optional<ResultKind> ResultOf(const std::string& text) {
    static const std::string prefix = "結果:";
    if (text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const size_t colon = text.rfind(':');
    if (colon < prefix.size()) return std::nullopt;
    return KindOfOutcomeText(text.substr(colon + 1));
}

}  // namespace

std::optional<std::string> UnfinishedRunLine(const std::string& recordText) {
    const std::vector<std::string> lines = SplitLines(recordText);
    const size_t start = LastRunStart(lines);
    if (start == lines.size()) return std::nullopt;
    std::string last;
    for (size_t i = start; i < lines.size(); ++i) {
        if (EndsRun(TextOf(lines[i]))) return std::nullopt;
        if (!lines[i].empty()) last = lines[i];
    }
    return "前回の実行(" + lines[start].substr(0, kStampLength) + ")は最後まで記録されていません。最後の記録:" + last;
}

std::optional<RunReport> LastRunReport(const std::string& recordText) {
    const std::vector<std::string> lines = SplitLines(recordText);
    const size_t start = LastRunStart(lines);
    if (start == lines.size()) return std::nullopt;
    RunReport report;
    report.Start = StampOf(lines[start]);
    LocalTime last = report.Start;  // an end line without a stamp (an edited file) ends at the last time seen
    for (size_t i = start + 1; i < lines.size(); ++i) {
        const std::string text = TextOf(lines[i]);
        if (Stamped(lines[i])) {
            last = StampOf(lines[i]);
            if (const auto kind = ResultOf(text)) report.Results.push_back(*kind);
        }
        if (!report.End && EndsRun(text)) {
            report.End = last;
            if (text != "全タスク完了" && text != "終了タスク実行") report.CutShort = text;
        }
    }
    return report;
}

}  // namespace dt
