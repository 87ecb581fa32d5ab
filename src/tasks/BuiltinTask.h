#pragma once
// The common shape of the six built-in tasks: a section of their own in the
// settings store holding RunEnabled and ListIndex, read on creation and
// written on destruction.
#include <string>

#include "core/clsApps.h"

namespace dt {

class BuiltinTask : public clsApps {
public:
    BuiltinTask(std::string taskName, std::string section, TaskKind kind);

    bool Exist() override { return false; }  // each task tests for its tool
    int16_t ListIndex() override { return listIndex_; }
    void ListIndex(int16_t value) override { listIndex_ = value; }
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    bool RunEnabled() override { return runEnabled_; }
    void RunEnabled(bool value) override { runEnabled_ = value; }
    bool RunEnabledFixed() override;
    TaskOutcome Run(RunContext&) override { return {}; }
    void ShowSetting() override {}
    std::string TaskName() override { return taskName_; }
    std::string Settings(const std::string& settingName) override;
    TaskKind Kind() const override { return kind_; }

    const std::string& Section() const { return section_; }

protected:
    // A key of the task's own section, in the stored text form.
    std::string ReadKey(const std::string& key, const std::string& fallback) const;
    void SaveKey(const std::string& key, const std::string& value) const;

    // Concrete classes call this first thing in their destructor, so that
    // their own keys are still there to be written.
    void SaveOnDestroy() noexcept;

private:
    std::string taskName_;
    std::string section_;
    TaskKind kind_;
    bool runEnabled_ = false;
    int16_t listIndex_ = -1;
};

}  // namespace dt
