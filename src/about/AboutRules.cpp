#include "about/AboutRules.h"

#include <algorithm>

namespace dt {

std::string AboutVersionLine(uint32_t major, uint32_t minor, const std::string& comment) {
    std::string minorText = std::to_string(minor);
    if (minorText.size() < 2) minorText.insert(0, 1, '0');
    return "Version " + std::to_string(major) + "." + minorText + " " + comment;
}

std::string OsPlatformLine(uint32_t platformId) {
    const char* name = platformId == 0   ? "WIN32s"
                       : platformId == 1 ? "WIN32 WINDOWS"
                       : platformId == 2 ? "WIN32 NT"
                                         : "UNKNOWN";
    return std::string("Platform : ") + name;
}

std::string OsVersionLine(uint32_t major, uint32_t minor, const std::string& servicePack, uint32_t build) {
    return "Version  : " + std::to_string(major) + "." + std::to_string(minor) + " " + servicePack + " (Build " +
           std::to_string(build) + ")";
}

std::string WithoutNuls(const std::string& text) {
    std::string result = text;
    result.erase(std::remove(result.begin(), result.end(), '\0'), result.end());
    return result;
}

}  // namespace dt
