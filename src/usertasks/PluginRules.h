#pragma once
// Plug-in rules that need no Windows call: which interface version is
// accepted, how a text comes back out of a plug-in's buffer, and the log
// lines of the scan.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/TaskOutcome.h"
#include "tasks/basWaitProcessExit.h"

namespace dt {

// The size of every text buffer handed to a plug-in.
constexpr int32_t PluginTextSize = 100;

// Only interface version 1.0 is kept.
bool IsAcceptedPluginVersion(int32_t major, int32_t minor);

// The bytes before the first NUL, or all of them when there is none (a
// plug-in that fills the whole buffer).
std::string TextBeforeNul(const char* buffer, size_t size);

// One line each: the bridge library missing, a DLL the bridge refused, a
// plug-in of another interface version.
std::string PluginBridgeMissingLogLine(const std::string& libraryPath);
std::string PluginRefusedLogLine(const std::string& fileName);
std::string PluginVersionLogLine(const std::string& fileName, int32_t major, int32_t minor);
// "プラグイン開始:<file name>" and "プラグイン終了:<file name>", around a plug-in's Run.
std::string PluginStartLogLine(const std::string& fileName);
std::string PluginEndLogLine(const std::string& fileName);

// A plug-in's Run in the host, as the task's outcome: a fault with its
// exception code, the host's refusals and the plug-in's own exit codes as an
// error exit, the limit and キャンセル as for a tool. Run that returned
// reports nothing: the task simply ended ("終了").
std::optional<TaskOutcome> PluginRunTaskOutcome(const ProcessOutcome& outcome);
// The line that says what went wrong with that run, after the host ended:
// "プラグインが異常終了しました(例外0xC0000005):<file>", the scan's lines for
// a bridge or a plug-in the host could not load, or the tool's line; nothing
// when Run returned or at the limit (its line came when it was reached).
std::optional<std::string> PluginRunLogLine(const ProcessOutcome& outcome, const std::string& commandLine,
                                            const std::string& fileName, const std::string& hostFolder);

}  // namespace dt
