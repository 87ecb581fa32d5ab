#include "core/LogRules.h"

#include <cstdio>

namespace dt {

std::string FormatLogLine(const std::string& text, const LocalTime& t) {
    if (text.empty()) return {};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", t.Year % 10000,
                  t.Month % 100, t.Day % 100, t.Hour % 100, t.Minute % 100, t.Second % 100);
    return stamp + text;
}

bool LogBook::Add(std::string line) {
    bool dropped = false;
    if (lines_.size() >= MaxLines) {
        lines_.pop_front();
        dropped = true;
    }
    lines_.push_back(std::move(line));
    return dropped;
}

std::string JoinLogLines(const std::deque<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace dt
