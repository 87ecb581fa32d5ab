#pragma once
// Refuses a second start of the program by the same user.
#include "platform/WinHandles.h"

namespace dt {

class SingleInstance {
public:
    // True when no other instance of this user holds the guard; the guard is
    // then held until this object goes away.
    bool Acquire();
    // Lets the guard go before this instance ends (its elevated successor
    // starts meanwhile); Acquire takes it again.
    void Release() { mutex_.reset(); }

private:
    UniqueHandle mutex_;
};

}  // namespace dt
