#include "AppLog.h"

namespace dt {

namespace {
LogSink* g_sink = nullptr;
}

void SetLogSink(LogSink* sink) { g_sink = sink; }

void AddLog(const std::string& text) {
    if (g_sink) g_sink->AddLog(text);
}

}  // namespace dt
