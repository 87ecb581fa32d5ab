#pragma once
// The filter text of the file dialogs as the system takes it. No Windows calls.
#include <string>

namespace dt {

// "desc|*.ext|..." -> every "|" a NUL, and a NUL at the end unless the text
// already ends in one (the string's own terminator then closes the pair).
std::string BuildSystemFilter(const std::string& filter);

}  // namespace dt
