#include "core/StartupValues.h"

namespace dt {

int16_t SageNo = 0;
bool AutoRun = false;

void ResetStartup() {
    SageNo = 0;
    AutoRun = false;
}

}  // namespace dt
