#include "core/AppSettings.h"

#include "core/SettingsStore.h"
#include "platform/ValueText.h"

namespace dt {

const char* const AppTitle = "Dusktender";

namespace {
const char* const kSection = "Settings";
}

std::string ReadAppSetting(const std::string& key, const std::string& fallback) {
    return Store().Read(AppTitle, kSection, key, fallback);
}
std::string ReadAppSetting(const std::string& key, const char* fallback) {
    return ReadAppSetting(key, std::string(fallback));
}
std::string ReadAppSetting(const std::string& key, bool fallback) {
    return ReadAppSetting(key, BoolText(fallback));
}
std::string ReadAppSetting(const std::string& key, int fallback) {
    return ReadAppSetting(key, std::to_string(fallback));
}
void SaveAppSetting(const std::string& key, const std::string& value) {
    Store().Write(AppTitle, kSection, key, value);
}
void SaveAppSetting(const std::string& key, const char* value) {
    SaveAppSetting(key, std::string(value));
}
void SaveAppSetting(const std::string& key, bool value) { SaveAppSetting(key, BoolText(value)); }
void SaveAppSetting(const std::string& key, int value) { SaveAppSetting(key, std::to_string(value)); }

bool ReadAppBool(const std::string& key, bool fallback) {
    return TextToBool(ReadAppSetting(key, fallback), fallback);
}
int32_t ReadAppInt(const std::string& key, int32_t fallback) {
    return TextToInt32(ReadAppSetting(key, static_cast<int>(fallback)), fallback);
}

int ReadTaskTimeLimitMinutes() {
    const int32_t minutes = ReadAppInt("TaskTimeLimit", 0);
    return minutes > 0 ? minutes : 0;
}
void SaveTaskTimeLimitMinutes(int minutes) { SaveAppSetting("TaskTimeLimit", minutes > 0 ? minutes : 0); }

int ReadRunTimeLimitMinutes() {
    const int32_t minutes = ReadAppInt("RunTimeLimit", 0);
    return minutes > 0 ? minutes : 0;
}
void SaveRunTimeLimitMinutes(int minutes) { SaveAppSetting("RunTimeLimit", minutes > 0 ? minutes : 0); }

std::string ReadTaskSetting(const std::string& section, const std::string& key,
                            const std::string& fallback) {
    return Store().Read(AppTitle, section, key, fallback);
}
void SaveTaskSetting(const std::string& section, const std::string& key, const std::string& value) {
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
