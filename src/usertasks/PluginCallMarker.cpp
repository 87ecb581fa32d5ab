#include "usertasks/PluginCallMarker.h"

#include "core/AppSettings.h"

namespace dt {

namespace {

constexpr const char* kCallSection = "PluginCall";
constexpr const char* kCallKey = "Calling";
constexpr const char* kLeftOutSection = "PluginLeftOut";

// What the marker holds now: the store is written, never read, per call.
std::string markedCall;

void Mark(const std::string& text) {
    SaveTaskSetting(kCallSection, kCallKey, text);
    markedCall = text;
}

}  // namespace

PluginCallScope::PluginCallScope(const std::string& fileName, const PluginFileStamp& stamp) : previous_(markedCall) {
    Mark(PluginCallText({fileName, stamp}));
}

PluginCallScope::~PluginCallScope() {
    try {
        Mark(previous_);
    } catch (...) {
        // The call came back: a marker left standing costs the plug-in one start at worst.
    }
}

void TakeLeftPluginCall() {
    const std::string left = ReadTaskSetting(kCallSection, kCallKey, "");
    if (left.empty()) return;
    if (const auto call = ParsePluginCall(left))
        SaveTaskSetting(kLeftOutSection, call->FileName, PluginStampText(call->Stamp));
    Mark("");
}

bool IsPluginLeftOut(const std::string& fileName, const PluginFileStamp& stamp) {
    const std::string recorded = ReadTaskSetting(kLeftOutSection, fileName, "");
    if (recorded.empty()) return false;
    if (ParsePluginStamp(recorded) == stamp) return true;
    SaveTaskSetting(kLeftOutSection, fileName, "");  // a new file: a new chance
    return false;
}

}  // namespace dt
