#include "core/Options.h"

#include <climits>

#include "core/AppSettings.h"
#include "core/Policies.h"
#include "platform/ValueText.h"

namespace dt {

namespace {

const char* const kSection = "Settings";

constexpr OptionSpec kOptions[] = {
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

std::string ReadText(const OptionSpec& spec) { return ReadTaskSetting(kSection, spec.Name, spec.Default); }

}  // namespace

std::span<const OptionSpec> AllOptions() { return kOptions; }

const OptionSpec& SpecOf(Option option) { return kOptions[static_cast<size_t>(option)]; }

bool ReadBoolOption(Option option) {
    const OptionSpec& spec = SpecOf(option);
    return TextToBool(ReadText(spec), TextToBool(spec.Default, false));
}

int32_t ReadNumberOption(Option option) {
    const OptionSpec& spec = SpecOf(option);
    const int32_t fallback = TextToInt32(spec.Default, 0);
    const int32_t value = TextToInt32(ReadText(spec), fallback);
    return value < spec.Min || value > spec.Max ? fallback : value;
}

std::string ReadTextOption(Option option) { return ReadText(SpecOf(option)); }

void SaveOption(Option option, bool value) { SaveTaskSetting(kSection, SpecOf(option).Name, BoolText(value)); }

void SaveOption(Option option, int32_t value) {
    SaveTaskSetting(kSection, SpecOf(option).Name, std::to_string(value));
}

void SaveOption(Option option, const std::string& value) { SaveTaskSetting(kSection, SpecOf(option).Name, value); }

bool OptionSetByPolicy(Option option) { return SetByPolicy(kSection, SpecOf(option).Name); }

}  // namespace dt
