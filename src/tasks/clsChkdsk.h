#pragma once
// Built-in task "チェックディスク": CHKDSK of the NT family, one selected drive
// after another, its console question answered by basChkdsk.
#include "tasks/BuiltinTask.h"
#include "tasks/DriveSelectionRules.h"

namespace dt {

class clsChkdsk : public BuiltinTask {
public:
    clsChkdsk();
    ~clsChkdsk() override;

    bool Exist() override;
    TaskOutcome Run(RunContext& run) override;
    void ShowSetting() override;
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    std::string Settings(const std::string& settingName) override;

    DriveSelection Drives{};
    bool AutoRepair = false;
    bool ReCheck = true;
};

}  // namespace dt
