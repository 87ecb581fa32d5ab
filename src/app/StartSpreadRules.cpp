#include "app/StartSpreadRules.h"

#include "platform/TextRules.h"

namespace dt {

uint32_t StartSpreadSeconds(const std::string& computerName, int windowMinutes) {
    if (windowMinutes <= 0) return 0;
    // FNV-1a, then a final mix so that names differing only in their last
    // digit (PC001, PC002...) land far apart.
    uint32_t hash = 2166136261u;
    for (char c : ToUpperAscii(computerName)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    hash ^= hash >> 16;
    hash *= 0x7feb352du;
    hash ^= hash >> 15;
    hash *= 0x846ca68bu;
    hash ^= hash >> 16;
    return hash % (static_cast<uint32_t>(windowMinutes) * 60u);
}

std::string StartSpreadLine(uint32_t seconds, int windowMinutes) {
    return "開始を " + ElapsedText(seconds) + " 遅らせます(StartSpread:" + std::to_string(windowMinutes) + "分)";
}

StatusLine StartWaitStatusLine(uint64_t secondsLeft) {
    return {"開始待ち(コンピューターごとに開始をずらしています)", "", "あと " + ElapsedText(secondsLeft)};
}

}  // namespace dt
