#include "platform/DialogFilter.h"

namespace dt {

std::string BuildSystemFilter(const std::string& filter) {
    std::string system = filter;
    for (char& c : system)
        if (c == '|') c = '\0';
    if (system.empty() || system.back() != '\0') system.push_back('\0');
    return system;
}

}  // namespace dt
