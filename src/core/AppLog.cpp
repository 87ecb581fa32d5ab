#include "core/AppLog.h"

namespace dt {

namespace {

class DroppedLines : public LogSink {
public:
    void AddLog(const std::string&) override {}
};

std::shared_ptr<LogSink> MakeDroppedLines() { return std::make_shared<DroppedLines>(); }

}  // namespace

constinit Seam<LogSink> LogSinkSeam(MakeDroppedLines);

void AddLog(const std::string& text) { LogSinkSeam.Get().AddLog(text); }

}  // namespace dt
