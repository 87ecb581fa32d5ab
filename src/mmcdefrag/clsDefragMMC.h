#pragma once
// Built-in task "デフラグ(MMC)": the Windows 2000 disk defragmenter snap-in,
// which has no command line for unattended work, started and driven
// through its windows one chosen drive after another.
#include "mmcdefrag/DefragMMCRules.h"
#include "tasks/BuiltinTask.h"
#include "tasks/DriveSelectionRules.h"

namespace dt {

class clsDefragMMC : public BuiltinTask {
public:
    clsDefragMMC();
    ~clsDefragMMC() override;

    bool Exist() override;
    TaskOutcome Run(RunContext& run) override;
    void ShowSetting() override;
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    std::string Settings(const std::string& settingName) override;

    // The automation itself within the run. Whatever ends it (done, a wait
    // limit, the task's or the run's time limit, a tool that stopped
    // answering), the tool started here is gone afterwards; returns the
    // task's outcome.
    TaskOutcome RunAutomation(RunContext& run);

    DriveSelection Drives{};
    DefragWaitLimits Limits{};
};

}  // namespace dt
