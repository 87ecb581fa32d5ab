#pragma once
#include "tasks/BuiltinTask.h"

namespace dt {

// Built-in task "デフラグ". It learns to find and drive its tool in a later step.
class clsDefrag : public BuiltinTask {
public:
    clsDefrag();
    ~clsDefrag() override;
};

}  // namespace dt
