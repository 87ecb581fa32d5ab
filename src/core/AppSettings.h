#pragma once
// The global settings of section "Settings" and their text forms.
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

// TaskTimeLimit: the minutes any one started tool may run; 0 (the default,
// also for a missing, damaged or negative value) for no limit.
int ReadTaskTimeLimitMinutes();
void SaveTaskTimeLimitMinutes(int minutes);

// A task's own section, read and written in the same text forms.
std::string ReadTaskSetting(const std::string& section, const std::string& key,
                            const std::string& fallback);
void SaveTaskSetting(const std::string& section, const std::string& key, const std::string& value);

}  // namespace dt
