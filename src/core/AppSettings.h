#pragma once
// The program's name in the store, the typed limits, and the text-form
// access every section goes through: a value set by policy is read in
// place of the user's and never written back.
#include <cstdint>
#include <string>

namespace dt {

extern const char* const AppTitle;  // "Dusktender"

// TaskTimeLimit: the minutes any one started tool may run; 0 (the default,
// also for a missing, damaged or negative value) for no limit.
int ReadTaskTimeLimitMinutes();
void SaveTaskTimeLimitMinutes(int minutes);
// RunTimeLimit: the minutes the whole run may take (RunDeadline); 0 (the
// default, and any value not above 0) for no limit.
int ReadRunTimeLimitMinutes();
void SaveRunTimeLimitMinutes(int minutes);

// Any section, read and written in the text forms.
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
