#pragma once
#include "tasks/BuiltinTask.h"

namespace dt {

// Built-in task "スキャンディスク". It learns to find and drive its tool in a later step.
class clsScandisk : public BuiltinTask {
public:
    clsScandisk();
    ~clsScandisk() override;
};

}  // namespace dt
