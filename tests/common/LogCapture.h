#pragma once
// Collects what the program logs while a test runs.
#include <string>
#include <vector>

#include "core/AppLog.h"

namespace dttest {

struct LogCapture : dt::LogSink {
    std::vector<std::string> Lines;
    void AddLog(const std::string& text) override { Lines.push_back(text); }

private:
    dt::Seam<dt::LogSink>::ScopedOverride sink_{dt::LogSinkSeam, dt::Borrowed<dt::LogSink>(*this)};
};

}  // namespace dttest
