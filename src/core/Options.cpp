#include "core/Options.h"

#include <climits>

#include "core/AppSettings.h"
#include "core/Policies.h"
#include "platform/ValueText.h"

namespace dt {

namespace {

const char* const kSection = "Settings";

constexpr OptionEntry kOptions[] = {
    {Option::RunShutdown, "RunShutdown", OptionKind::Bool, "True", 0, 0},
    {Option::FinishAction, "FinishAction", OptionKind::Number, "0", INT32_MIN, INT32_MAX},
    {Option::Force, "Force", OptionKind::Bool, "False", 0, 0},
    {Option::FinishCountdown, "FinishCountdown", OptionKind::Number, "60", 0, 3600},
    {Option::ScreenSaverOff, "ScreenSaverOff", OptionKind::Bool, "True", 0, 0},
    {Option::AutoEnd, "AutoEnd", OptionKind::Bool, "False", 0, 0},
    {Option::TaskTimeLimit, "TaskTimeLimit", OptionKind::Number, "0", 0, INT32_MAX},
    {Option::RunTimeLimit, "RunTimeLimit", OptionKind::Number, "0", 0, INT32_MAX},
    {Option::LogFile, "LogFile", OptionKind::Text, "", 0, 0},
    {Option::ReportFolder, "ReportFolder", OptionKind::Text, "", 0, 0},
    {Option::StartSpread, "StartSpread", OptionKind::Number, "0", 0, INT32_MAX},
};

constexpr bool InOrder() {
    for (size_t i = 0; i < std::size(kOptions); ++i)
        if (static_cast<size_t>(kOptions[i].Id) != i) return false;
    return true;
}
static_assert(InOrder(), "the table follows the enumeration");

std::string ReadText(const OptionEntry& entry) { return ReadTaskSetting(kSection, entry.Name, entry.Default); }

}  // namespace

const OptionEntry& EntryOf(Option option) { return kOptions[static_cast<size_t>(option)]; }

bool ReadBoolOption(Option option) {
    const OptionEntry& entry = EntryOf(option);
    return TextToBool(ReadText(entry), TextToBool(entry.Default, false));
}

int32_t ReadNumberOption(Option option) {
    const OptionEntry& entry = EntryOf(option);
    const int32_t fallback = TextToInt32(entry.Default, 0);
    const int32_t value = TextToInt32(ReadText(entry), fallback);
    return value < entry.Min || value > entry.Max ? fallback : value;
}

std::string ReadTextOption(Option option) { return ReadText(EntryOf(option)); }

void SaveOption(Option option, bool value) { SaveTaskSetting(kSection, EntryOf(option).Name, BoolText(value)); }

void SaveOption(Option option, int32_t value) {
    SaveTaskSetting(kSection, EntryOf(option).Name, std::to_string(value));
}

void SaveOption(Option option, const std::string& value) { SaveTaskSetting(kSection, EntryOf(option).Name, value); }

bool OptionSetByPolicy(Option option) { return SetByPolicy(kSection, EntryOf(option).Name); }

}  // namespace dt
