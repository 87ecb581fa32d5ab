#include "usertasks/PluginRules.h"

#include <cstring>

namespace dt {

bool IsAcceptedPluginVersion(int32_t major, int32_t minor) { return major == 1 && minor == 0; }

std::string TextBeforeNul(const char* buffer, size_t size) {
    const void* nul = std::memchr(buffer, '\0', size);
    return std::string(buffer, nul ? static_cast<size_t>(static_cast<const char*>(nul) - buffer) : size);
}

std::string PluginBridgeMissingLogLine(const std::string& libraryPath) {
    return "プラグインを使えません(" + libraryPath + "を読み込めません)";
}

std::string PluginRefusedLogLine(const std::string& fileName) {
    return "プラグインではありません:" + fileName;
}

std::string PluginVersionLogLine(const std::string& fileName, int32_t major, int32_t minor) {
    return "対応していないプラグインのバージョンです(" + std::to_string(major) + "." + std::to_string(minor) +
           "):" + fileName;
}

std::string PluginStartLogLine(const std::string& fileName) { return "プラグイン開始:" + fileName; }

std::string PluginEndLogLine(const std::string& fileName) { return "プラグイン終了:" + fileName; }

}  // namespace dt
