#pragma once
// Where every part of the program logs. The log window registers itself as
// the sink at start-up; tests register their own. Lines logged while no sink
// is registered are dropped.
#include <string>

namespace dt {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void AddLog(const std::string& text) = 0;
};

void SetLogSink(LogSink* sink);  // nullptr detaches
void AddLog(const std::string& text);

}  // namespace dt
