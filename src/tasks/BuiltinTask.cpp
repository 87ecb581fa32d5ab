#include "tasks/BuiltinTask.h"

#include "core/AppSettings.h"
#include "platform/ValueText.h"

namespace dt {

BuiltinTask::BuiltinTask(std::string taskName, std::string section, TaskKind kind)
    : taskName_(std::move(taskName)), section_(std::move(section)), kind_(kind) {}

void BuiltinTask::PrivateReadSetting() {
    runEnabled_ = TextToBool(ReadTaskSetting(section_, "RunEnabled", "False"), false);
    listIndex_ = TextToInt16(ReadTaskSetting(section_, "ListIndex", "-1"), -1);
}

void BuiltinTask::PrivateSaveSetting() {
    SaveTaskSetting(section_, "RunEnabled", BoolText(runEnabled_));
    SaveTaskSetting(section_, "ListIndex", std::to_string(listIndex_));
}

std::string BuiltinTask::Settings(const std::string&) { return {}; }

std::string BuiltinTask::ReadKey(const std::string& key, const std::string& fallback) const {
    return ReadTaskSetting(section_, key, fallback);
}

void BuiltinTask::SaveKey(const std::string& key, const std::string& value) const {
    SaveTaskSetting(section_, key, value);
}

void BuiltinTask::SaveOnDestroy() noexcept {
    try {
        PrivateSaveSetting();
    } catch (...) {
        // A task going away must not take the program with it.
    }
}

}  // namespace dt
