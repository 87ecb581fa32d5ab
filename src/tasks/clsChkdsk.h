#pragma once
#include "tasks/BuiltinTask.h"

namespace dt {

// Built-in task "チェックディスク". It learns to find and drive its tool in a later step.
class clsChkdsk : public BuiltinTask {
public:
    clsChkdsk();
    ~clsChkdsk() override;
};

}  // namespace dt
