#include "tasks/BuiltinTask.h"

#include "core/AppSettings.h"
#include "core/Policies.h"
#include "platform/ValueText.h"

namespace dt {

BuiltinTask::BuiltinTask(std::string taskName, std::string section, TaskKind kind)
    : taskName_(std::move(taskName)), section_(std::move(section)), kind_(kind) {}

void BuiltinTask::PrivateReadSetting() {
    const ListPlacement placement = ReadListPlacement(section_);
    runEnabled_ = placement.RunEnabled;
    listIndex_ = placement.ListIndex;
}

void BuiltinTask::PrivateSaveSetting() {
    SaveListPlacement(section_, ListPlacement{runEnabled_, listIndex_});
}

bool BuiltinTask::RunEnabledFixed() { return SetByPolicy(section_, "RunEnabled"); }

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
