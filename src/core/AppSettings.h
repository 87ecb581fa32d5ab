#pragma once
// The global settings of section "Settings" and their text forms.
#include <cstdint>
#include <string>

namespace dt {

extern const char* const AppTitle;  // "Dusktender"

std::string ReadAppSetting(const std::string& key, const std::string& fallback);
std::string ReadAppSetting(const std::string& key, const char* fallback);  // not the bool overload
std::string ReadAppSetting(const std::string& key, bool fallback);
std::string ReadAppSetting(const std::string& key, int fallback);
void SaveAppSetting(const std::string& key, const std::string& value);
void SaveAppSetting(const std::string& key, const char* value);
void SaveAppSetting(const std::string& key, bool value);
void SaveAppSetting(const std::string& key, int value);

// Typed reads: the default is given once and serves both as the text asked
// for and as the value of a missing or damaged text.
bool ReadAppBool(const std::string& key, bool fallback);
int32_t ReadAppInt(const std::string& key, int32_t fallback);

// TaskTimeLimit: the minutes any one started tool may run; 0 (the default,
// also for a missing, damaged or negative value) for no limit.
int ReadTaskTimeLimitMinutes();
void SaveTaskTimeLimitMinutes(int minutes);
// RunTimeLimit: the minutes the whole run may take (RunDeadline); 0 (the
// default, and any value not above 0) for no limit.
int ReadRunTimeLimitMinutes();
void SaveRunTimeLimitMinutes(int minutes);

// A task's own section, read and written in the same text forms.
std::string ReadTaskSetting(const std::string& section, const std::string& key,
                            const std::string& fallback);
void SaveTaskSetting(const std::string& section, const std::string& key, const std::string& value);

// Where a built-in or plug-in task stands in the list (ListIndex, -1 when
// not shown) and whether it is ticked (RunEnabled), in its own section.
struct ListPlacement {
    bool RunEnabled = false;
    int16_t ListIndex = -1;
};
ListPlacement ReadListPlacement(const std::string& section);
void SaveListPlacement(const std::string& section, const ListPlacement& placement);

}  // namespace dt
