#include "usertasks/PluginRules.h"

#include <cstring>

#include "platform/TextRules.h"
#include "tasks/ToolCommandLines.h"
#include "usertasks/PluginHostProtocol.h"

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

std::optional<TaskOutcome> PluginRunTaskOutcome(const ProcessOutcome& outcome) {
    if (outcome.What != ProcessOutcome::Ended) return ToolTaskOutcome(outcome);
    if (outcome.ExitCode == HostRunReturned) return std::nullopt;
    if (IsExceptionExitCode(outcome.ExitCode)) return TaskOutcome{TaskOutcome::Exception, outcome.ExitCode};
    return TaskOutcome{TaskOutcome::ErrorExit, outcome.ExitCode};
}

std::optional<std::string> PluginRunLogLine(const ProcessOutcome& outcome, const std::string& commandLine,
                                            const std::string& fileName, const std::string& hostFolder) {
    if (outcome.What == ProcessOutcome::Ended) {
        if (IsExceptionExitCode(outcome.ExitCode))
            return "プラグインが異常終了しました(例外" + ExceptionCodeText(outcome.ExitCode) + "):" + fileName;
        // The scan kept the plug-in; a host that cannot take it finds the files changed since.
        switch (outcome.ExitCode) {
        case HostNoBridge: return PluginBridgeMissingLogLine(JoinPath(hostFolder, "DTPLUG.dll"));
        case HostPluginRefused: return PluginRefusedLogLine(fileName);
        case HostPluginVersion: return "対応していないプラグインのバージョンです:" + fileName;
        default: break;
        }
    }
    return ToolOutcomeLogLine(outcome, commandLine);
}

}  // namespace dt
