#pragma once
// What the program remembers about a plug-in that took a start down with
// it, in text forms that need no Windows call: the call under way (the
// plug-in's file and how it looked), a plug-in left out until its file
// changes, and the line that says so.
#include <cstdint>
#include <optional>
#include <string>

namespace dt {

// A plug-in file as it was when it was called: a new version (another size
// or last write) is a new chance.
struct PluginFileStamp {
    uint64_t Size = 0;
    uint64_t WriteTime = 0;  // the file time, 100 ns since 1601
    bool operator==(const PluginFileStamp&) const = default;
};

struct PluginCall {
    std::string FileName;
    PluginFileStamp Stamp;
};

// "<size>|<write time>", decimal.
std::string PluginStampText(const PluginFileStamp& stamp);
// Nothing for an empty or damaged text.
std::optional<PluginFileStamp> ParsePluginStamp(const std::string& text);
// "<file name>|<size>|<write time>" (a file name holds no "|").
std::string PluginCallText(const PluginCall& call);
std::optional<PluginCall> ParsePluginCall(const std::string& text);

// "プラグイン <file name> は前回異常終了したため読み込みません".
std::string PluginLeftOutLogLine(const std::string& fileName);

}  // namespace dt
