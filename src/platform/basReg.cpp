#include "platform/basReg.h"

#include <optional>

#include "platform/NativeSystemFolder.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

bool RegCloseKeyHandle(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }

namespace {

std::optional<std::string> ReadIn(HKEY root, const std::string& keyPath, const std::string& valueName, REGSAM view) {
    char buffer[1024] = {};
    UniqueKey key;
    if (RegOpenKeyExA(root, ToAnsi(keyPath).c_str(), 0, KEY_QUERY_VALUE | view, key.put()) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD size = sizeof buffer;
    // A failed query (no such value, too long) is no error to report: it
    // reads as empty text.
    if (RegQueryValueExA(key.get(), ToAnsi(valueName).c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return std::nullopt;
    buffer[sizeof buffer - 1] = '\0';
    return FromAnsi(buffer);
}

}  // namespace

std::string RegReadString(HKEY root, const std::string& keyPath, const std::string& valueName) {
    return ReadIn(root, keyPath, valueName, 0).value_or(std::string());
}

// Windows 2000 refuses the view flags; 32-bit Windows has one view.
std::string RegReadStringEitherView(HKEY root, const std::string& keyPath, const std::string& valueName) {
    if (!SystemHasTwoWidths()) return RegReadString(root, keyPath, valueName);
    for (const REGSAM view : {static_cast<REGSAM>(KEY_WOW64_64KEY), static_cast<REGSAM>(KEY_WOW64_32KEY)})
        if (auto text = ReadIn(root, keyPath, valueName, view)) return *text;
    return {};
}

}  // namespace dt
