#include "core/FleetSettings.h"

#include "core/Options.h"
#include "platform/TextRules.h"

namespace dt {

std::string ReadReportFolder() { return TrimBlanks(ReadTextOption(Option::ReportFolder)); }

int ReadStartSpreadMinutes() {
    const int32_t minutes = ReadNumberOption(Option::StartSpread);
    return minutes > MaxStartSpreadMinutes ? MaxStartSpreadMinutes : minutes;
}

}  // namespace dt
