#pragma once
// The local time now, as the log stamps it.
#include "core/LogRules.h"

namespace dt {

LocalTime LocalNow();

}  // namespace dt
