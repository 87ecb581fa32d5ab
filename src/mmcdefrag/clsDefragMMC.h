#pragma once
#include "tasks/BuiltinTask.h"

namespace dt {

// Built-in task "デフラグ(MMC)". It learns to find and drive its tool in a later step.
class clsDefragMMC : public BuiltinTask {
public:
    clsDefragMMC();
    ~clsDefragMMC() override;
};

}  // namespace dt
