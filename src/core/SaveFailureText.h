#pragma once
// What the program says when a write the user relies on fails: the message
// boxes and the log lines. No Windows calls.
#include <cstdint>
#include <string>

namespace dt {

// Log line of a setting that could not be stored; place is the file's full
// path or the registry key's.
std::string SaveFailedLogLine(const std::string& place, uint32_t error);
// Message box of a settings file that could not be written; reason is the
// system's text for the error.
std::string SaveFailedMessage(const std::string& path, const std::string& reason);
// Message box of a log that ログ保存 could not write.
std::string LogSaveFailedMessage(const std::string& path, const std::string& reason);
// Log lines of the LogFile: its first failed append after lines that were
// written (or at the start), and its first written line after failures.
std::string LogFileFailedLine(const std::string& path, uint32_t error);
std::string LogFileResumedLine(const std::string& path);

}  // namespace dt
