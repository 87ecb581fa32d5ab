#include "core/AppSettings.h"

#include "core/Options.h"
#include "core/Policies.h"
#include "core/SettingsStore.h"
#include "platform/ValueText.h"

namespace dt {

const char* const AppTitle = "Dusktender";

int ReadTaskTimeLimitMinutes() { return ReadNumberOption(Option::TaskTimeLimit); }
void SaveTaskTimeLimitMinutes(int minutes) { SaveOption(Option::TaskTimeLimit, minutes > 0 ? minutes : 0); }

int ReadRunTimeLimitMinutes() { return ReadNumberOption(Option::RunTimeLimit); }
void SaveRunTimeLimitMinutes(int minutes) { SaveOption(Option::RunTimeLimit, minutes > 0 ? minutes : 0); }

std::string ReadTaskSetting(const std::string& section, const std::string& key,
                            const std::string& fallback) {
    if (auto enforced = Policies().Value(section, key)) return *enforced;
    return Store().Read(AppTitle, section, key, fallback);
}
void SaveTaskSetting(const std::string& section, const std::string& key, const std::string& value) {
    if (SetByPolicy(section, key)) return;
    Store().Write(AppTitle, section, key, value);
}

ListPlacement ReadListPlacement(const std::string& section) {
    const ListPlacement fallback;
    return ListPlacement{TextToBool(ReadTaskSetting(section, "RunEnabled", BoolText(fallback.RunEnabled)), fallback.RunEnabled),
                         TextToInt16(ReadTaskSetting(section, "ListIndex", std::to_string(fallback.ListIndex)),
                                     fallback.ListIndex)};
}

void SaveListPlacement(const std::string& section, const ListPlacement& placement) {
    SaveTaskSetting(section, "RunEnabled", BoolText(placement.RunEnabled));
    SaveTaskSetting(section, "ListIndex", std::to_string(placement.ListIndex));
}

}  // namespace dt
