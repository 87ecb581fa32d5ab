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

std::optional<std::string> UnfinishedRunLine(const std::string& recordText) {
    const std::vector<std::string> lines = SplitLines(recordText);
    // The run's own "実行"; a task's start line "<name>実行" is the same
    // text for a task without a name, but always follows "キャンセル:False".
    size_t start = lines.size();
    for (size_t i = lines.size(); i-- > 0;) {
        if (Stamped(lines[i]) && TextOf(lines[i]) == "実行" && (i == 0 || TextOf(lines[i - 1]) != "キャンセル:False")) {
            start = i;
            break;
        }
    }
    if (start == lines.size()) return std::nullopt;
    std::string last;
    for (size_t i = start; i < lines.size(); ++i) {
        if (EndsRun(TextOf(lines[i]))) return std::nullopt;
        if (!lines[i].empty()) last = lines[i];
    }
    return "前回の実行(" + lines[start].substr(0, kStampLength) + ")は最後まで記録されていません。最後の記録:" + last;
}

}  // namespace dt
