#include "platform/basReg.h"

#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

bool RegCloseKeyHandle(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }

std::string RegReadString(HKEY root, const std::string& keyPath, const std::string& valueName) {
    char buffer[1024] = {};
    UniqueKey key;
    if (RegOpenKeyExA(root, ToAnsi(keyPath).c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return {};
    DWORD size = sizeof buffer;
    // A failed query (no such value, too long) is no error to report: it
    // reads as empty text.
    if (RegQueryValueExA(key.get(), ToAnsi(valueName).c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return {};
    buffer[sizeof buffer - 1] = '\0';
    return FromAnsi(buffer);
}

}  // namespace dt
