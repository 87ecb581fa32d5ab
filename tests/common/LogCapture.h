#pragma once
// Collects what the program logs while a test runs.
#include <string>
#include <vector>

#include "app/AppLog.h"

namespace dttest {

struct LogCapture : dt::LogSink {
    std::vector<std::string> Lines;
    LogCapture() { dt::SetLogSink(this); }
    ~LogCapture() override { dt::SetLogSink(nullptr); }
    void AddLog(const std::string& text) override { Lines.push_back(text); }
};

}  // namespace dttest
