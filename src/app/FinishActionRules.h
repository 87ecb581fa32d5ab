#pragma once
// The finish action: its label in the list, its window caption and its flags.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// 0 shutdown, 1 restart, 2 log off, 3 standby, 4 message only.
extern int32_t FinishAction;
extern bool Force;

// The finish row's label; nothing for an action outside 0 to 4.
std::optional<std::string> FinishLabel(int32_t action, bool force);

}  // namespace dt
