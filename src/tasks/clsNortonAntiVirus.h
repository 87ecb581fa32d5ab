#pragma once
#include "tasks/BuiltinTask.h"

namespace dt {

// Built-in task "Norton AntiVirus". It learns to find and drive its tool in a later step.
class clsNortonAntiVirus : public BuiltinTask {
public:
    clsNortonAntiVirus();
    ~clsNortonAntiVirus() override;
};

}  // namespace dt
