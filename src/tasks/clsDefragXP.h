#pragma once
// Built-in task "デフラグ(XP)": the command-line defragmenter of Windows XP,
// one selected drive after another.
#include "tasks/BuiltinTask.h"
#include "tasks/DriveSelectionRules.h"

namespace dt {

class clsDefragXP : public BuiltinTask {
public:
    clsDefragXP();
    ~clsDefragXP() override;

    bool Exist() override;
    TaskOutcome Run(RunContext& run) override;
    void ShowSetting() override;
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    std::string Settings(const std::string& settingName) override;

    DriveSelection Drives{};
};

}  // namespace dt
