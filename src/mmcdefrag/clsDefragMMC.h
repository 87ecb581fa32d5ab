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
    void Run() override;
    void ShowSetting() override;
    void PrivateReadSetting() override;
    void PrivateSaveSetting() override;
    std::string Settings(const std::string& settingName) override;

    // The automation itself: false when the tool never showed its controls
    // or could not be started. Whatever ends it (done, a wait limit, the
    // task's time limit, a tool that stopped answering), the tool started
    // here is gone afterwards and the task's outcome is reported.
    bool RunAutomation();

    DriveSelection Drives{};
    DefragWaitLimits Limits{};
};

}  // namespace dt
