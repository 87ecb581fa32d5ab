#include "core/FleetSettings.h"

#include "core/AppSettings.h"
#include "platform/TextRules.h"

namespace dt {

std::string ReadReportFolder() { return TrimBlanks(ReadAppSetting("ReportFolder", "")); }

int ReadStartSpreadMinutes() {
    const int32_t minutes = ReadAppInt("StartSpread", 0);
    if (minutes <= 0) return 0;
    return minutes > MaxStartSpreadMinutes ? MaxStartSpreadMinutes : minutes;
}

}  // namespace dt
