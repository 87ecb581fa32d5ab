#pragma once
// The log's line format and its line limit. No Windows calls.
#include <cstddef>
#include <deque>
#include <string>

namespace dt {

struct LocalTime {
    int Year, Month, Day, Hour, Minute, Second;
};

// "yyyy/mm/dd hh:nn:ss " followed by text; an empty text gives an empty line.
std::string FormatLogLine(const std::string& text, const LocalTime& time);

// The lines of the log, oldest first, never more than MaxLines.
class LogBook {
public:
    static constexpr size_t MaxLines = 32767;

    // Appends a line; returns true when the oldest line had to go for it.
    bool Add(std::string line);
    void Clear() { lines_.clear(); }
    const std::deque<std::string>& Lines() const { return lines_; }

private:
    std::deque<std::string> lines_;
};

// The log as saved to a file: every line followed by CR LF.
std::string JoinLogLines(const std::deque<std::string>& lines);

}  // namespace dt
