#pragma once
// Built-in task "デフラグ": the Windows 9x Disk Defragmenter with its own
// settings for the Sage number; its settings command opens the
// defragmenter's settings window for that number.
#include "tasks/BuiltinTask.h"

namespace dt {

class clsDefrag : public BuiltinTask {
public:
    clsDefrag();
    ~clsDefrag() override;

    bool Exist() override;
    TaskOutcome Run(RunContext& run) override;
    void ShowSetting() override;
};

}  // namespace dt
