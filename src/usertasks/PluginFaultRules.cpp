#include "usertasks/PluginFaultRules.h"

#include <charconv>

namespace dt {

namespace {

std::optional<uint64_t> ParseDecimal(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string PluginStampText(const PluginFileStamp& stamp) {
    return std::to_string(stamp.Size) + "|" + std::to_string(stamp.WriteTime);
}

std::optional<PluginFileStamp> ParsePluginStamp(const std::string& text) {
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return std::nullopt;
    const auto size = ParseDecimal(text.substr(0, bar));
    const auto time = ParseDecimal(text.substr(bar + 1));
    if (!size || !time) return std::nullopt;
    return PluginFileStamp{*size, *time};
}

std::string PluginCallText(const PluginCall& call) { return call.FileName + "|" + PluginStampText(call.Stamp); }

std::optional<PluginCall> ParsePluginCall(const std::string& text) {
    const size_t bar = text.find('|');
    if (bar == 0 || bar == std::string::npos) return std::nullopt;
    const auto stamp = ParsePluginStamp(text.substr(bar + 1));
    if (!stamp) return std::nullopt;
    return PluginCall{text.substr(0, bar), *stamp};
}

std::string PluginLeftOutLogLine(const std::string& fileName) {
    return "プラグイン " + fileName + " は前回異常終了したため読み込みません";
}

}  // namespace dt
