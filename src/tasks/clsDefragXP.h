#pragma once
#include "tasks/BuiltinTask.h"

namespace dt {

// Built-in task "デフラグ(XP)". It learns to find and drive its tool in a later step.
class clsDefragXP : public BuiltinTask {
public:
    clsDefragXP();
    ~clsDefragXP() override;
};

}  // namespace dt
