// Texts a plug-in DLL hands back in the program's buffers (names, copyright),
// with or without their NUL, and the interface version it reports. Input:
// the buffer's bytes; the first eight also give the version. The same bytes
// as the plug-in call marker the registry gives back (any text a user or a
// damaged store may leave there).
#include "FuzzInput.h"

#include <cstring>
#include <memory>

#include "usertasks/PluginFaultRules.h"
#include "usertasks/PluginRules.h"

namespace {

// The text must be read from exactly `size` bytes: the copy is allocated to
// that size, so AddressSanitizer stops any read past it.
void CheckText(const uint8_t* bytes, size_t size) {
    const std::unique_ptr<char[]> buffer(new char[size]);
    if (size) std::memcpy(buffer.get(), bytes, size);
    const std::string text = dt::TextBeforeNul(buffer.get(), size);
    FUZZ_REQUIRE(text.size() <= size);
    FUZZ_REQUIRE(text.find('\0') == std::string::npos);
    FUZZ_REQUIRE(std::memcmp(text.data(), buffer.get(), text.size()) == 0);
    // Cut only at the first NUL; a full buffer without one is taken whole.
    FUZZ_REQUIRE(text.size() == size || buffer[text.size()] == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckText(data, size);
    // The bridge hands every plug-in a buffer of PluginTextSize bytes.
    uint8_t filled[dt::PluginTextSize] = {};
    if (size) std::memcpy(filled, data, std::min<size_t>(size, sizeof filled));
    CheckText(filled, sizeof filled);

    // Only version 1.0 is kept; the line about another one quotes it as reported.
    int32_t version[2] = {static_cast<int32_t>(size), 0};
    if (size >= sizeof version) std::memcpy(version, data, sizeof version);
    const auto [major, minor] = version;
    FUZZ_REQUIRE(dt::IsAcceptedPluginVersion(major, minor) == (major == 1 && minor == 0));
    const std::string name = dt::TextBeforeNul(reinterpret_cast<const char*>(filled), sizeof filled);
    const std::string line = dt::PluginVersionLogLine(name, major, minor);
    const std::string quoted = "(" + std::to_string(major) + "." + std::to_string(minor) + "):" + name;
    FUZZ_REQUIRE(fuzz::EndsWith(line, quoted));
    FUZZ_REQUIRE(fuzz::EndsWith(dt::PluginRefusedLogLine(name), ":" + name));

    // A marker read back names a file and its stamp, and is written again as the same call.
    const std::string marker(reinterpret_cast<const char*>(data), size);
    if (const auto call = dt::ParsePluginCall(marker)) {
        FUZZ_REQUIRE(!call->FileName.empty() && call->FileName.find('|') == std::string::npos);
        const auto again = dt::ParsePluginCall(dt::PluginCallText(*call));
        FUZZ_REQUIRE(again && again->FileName == call->FileName && again->Stamp == call->Stamp);
    }
    return 0;
}
