#include "usertasks/PluginHostProtocol.h"

#include "platform/TextRules.h"

namespace dt {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first token of text and what follows it: up to the closing quote when
// it starts with one (or to the end when none closes it), else to the first blank.
std::pair<std::string, std::string> FirstToken(const std::string& text) {
    if (!text.empty() && text[0] == '"') {
        const size_t close = text.find('"', 1);
        if (close == std::string::npos) return {text.substr(1), {}};
        return {text.substr(1, close - 1), text.substr(close + 1)};
    }
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return {text.substr(0, end), text.substr(end)};
}

}  // namespace

bool IsExceptionExitCode(uint32_t exitCode) { return (exitCode & 0x80000000u) != 0; }

std::string PluginHostCommandLine(const std::string& hostPath, const std::string& pluginPath) {
    return "\"" + hostPath + "\" \"" + pluginPath + "\"";
}

std::optional<std::string> PluginPathOfHostCommandLine(const std::string& commandLine) {
    const std::string rest = TrimBlanks(FirstToken(TrimBlanks(commandLine)).second);
    if (rest.empty()) return std::nullopt;
    // A path cannot hold a double quote: an unquoted path is the whole rest, blanks and all.
    const std::string path = rest[0] == '"' ? FirstToken(rest).first : rest;
    if (TrimBlanks(path).empty()) return std::nullopt;
    return path;
}

}  // namespace dt
