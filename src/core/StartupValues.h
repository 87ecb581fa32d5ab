#pragma once
// What start-up reads from the command line, for every task to use.
#include <cstdint>

namespace dt {

extern int16_t SageNo;  // 1 to 9 once start-up is done
extern bool AutoRun;

// Back to the values before start-up.
void ResetStartup();

}  // namespace dt
