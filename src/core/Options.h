#pragma once
// Every option of section "Settings", declared once: its value name, its
// kind, its default and the numbers it accepts. Reads give the default for
// a missing, damaged or out-of-range text; a value set by policy wins and is
// never written back. The administrative templates name these same values.
#include <cstdint>
#include <string>

namespace dt {

enum class Option {
    RunShutdown,      // the finish row ticked
    FinishAction,     // 0 shutdown, 1 restart, 2 log off, 3 standby, 4 message
    Force,
    FinishCountdown,  // seconds
    ScreenSaverOff,
    AutoEnd,
    TaskTimeLimit,    // minutes, 0 for none
    RunTimeLimit,     // minutes, 0 for none
    LogFile,
    ReportFolder,     // where the run's record goes for the administrator; empty for none
    StartSpread,      // minutes an unattended night's start may be put off
};

enum class OptionKind { Bool, Number, Text };

struct OptionEntry {
    Option Id;
    const char* Name;
    OptionKind Kind;
    const char* Default;  // in its stored text form
    int32_t Min, Max;     // numbers only
};

const OptionEntry& EntryOf(Option option);

bool ReadBoolOption(Option option);
int32_t ReadNumberOption(Option option);
std::string ReadTextOption(Option option);
void SaveOption(Option option, bool value);
void SaveOption(Option option, int32_t value);
void SaveOption(Option option, const std::string& value);
void SaveOption(Option option, const char* value) = delete;  // not the bool overload
bool OptionSetByPolicy(Option option);

}  // namespace dt
