#pragma once
// Built-in task "スキャンディスク": the Windows 9x ScanDisk, in Sage mode
// (its own numbered settings) or in command mode (this task's options).
#include "tasks/BuiltinTask.h"
#include "tasks/DriveSelectionRules.h"

namespace dt {

class clsScandisk : public BuiltinTask {
public:
    clsScandisk();
    ~clsScandisk() override;

    bool Exist() override;
    TaskOutcome Run(RunContext& run) override;
    void ShowSetting() override;
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    std::string Settings(const std::string& settingName) override;

    std::string CommandLine() const;

    int16_t Mode = 0;  // 0 Sage mode, 1 command mode
    DriveSelection Drives{};
    bool AutoRepair = false;
    bool AllHDD = true;
};

}  // namespace dt
