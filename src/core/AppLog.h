#pragma once
// Where every part of the program logs. The log window puts itself in the
// seam at start-up; tests put their own. Lines logged while nothing is there
// are dropped.
#include <string>

#include "platform/Seam.h"

namespace dt {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void AddLog(const std::string& text) = 0;
};

extern Seam<LogSink> LogSinkSeam;
void AddLog(const std::string& text);

}  // namespace dt
