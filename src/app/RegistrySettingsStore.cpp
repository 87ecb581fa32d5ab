/*
 * Reads and writes settings as string values in the current user's hive, converting between narrow
 * strings and wide registry text with Widen and Narrow. Read returns the fallback on every
 * failure, and Write creates the key when needed and drops its failures silently.
 */
#include "app/RegistrySettingsStore.h"

#include <vector>

#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

std::wstring KeyPath(const std::string& app, const std::string& section) {
    return L"Software\\" + Widen(app) + L"\\" + Widen(section);
}

}  // namespace

std::string RegistrySettingsStore::Read(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& fallback) {
    UniqueKey k;
    // A missing key, or one that cannot be opened for querying, gives the fallback; UniqueKey
    // closes the key on every return.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, KEY_QUERY_VALUE, k.put()) !=
        ERROR_SUCCESS)
        return fallback;
    const std::wstring name = Widen(key);
    DWORD type = 0, bytes = 0;
    // This first query passes no buffer and only learns the size in bytes. A value of any other
    // type, such as REG_DWORD, gives the fallback rather than being converted.
    if (RegQueryValueExW(k.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    // One extra wchar_t beyond the reported size leaves room for a terminator: a 10-byte value
    // gets 6 characters, and the last one is forced to zero below.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    // The second query is given the whole buffer. A value that grew between the two queries makes
    // it fail, and the fallback is returned.
    bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(k.get(), name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS)
        return fallback;
    buffer.back() = L'\0';  // a value stored without its terminator
    return Narrow(buffer.data());
}

void RegistrySettingsStore::Write(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& value) {
    UniqueKey k;
    // Opens the key, or creates it with any missing parents; if that fails, the write is dropped
    // with no report.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(app, section).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, k.put(), nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring text = Widen(value);
    // The size includes the terminating null, (size + 1) wide characters: a 5-character value is
    // written as 12 bytes.
    RegSetValueExW(k.get(), Widen(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

}  // namespace dt
