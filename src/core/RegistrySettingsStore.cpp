#include "core/RegistrySettingsStore.h"

#include <optional>
#include <vector>

#include "core/AppLog.h"
#include "core/SaveFailureText.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

std::wstring KeyPath(const std::string& app, const std::string& section) {
    return L"Software\\" + Widen(app) + L"\\" + Widen(section);
}

constexpr REGSAM kAccess = KEY_QUERY_VALUE | KEY_SET_VALUE;
constexpr DWORD kFirstTryChars = 256;  // nearly every value fits: one query

// The value's text, or nothing when it is absent or not a string. A key
// deleted from outside answers ERROR_KEY_DELETED through `status`.
std::optional<std::wstring> QueryText(HKEY key, const std::wstring& name, LSTATUS& status) {
    std::vector<wchar_t> buffer(kFirstTryChars + 1, L'\0');
    DWORD type = 0;
    DWORD bytes = kFirstTryChars * sizeof(wchar_t);
    status = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    if (status == ERROR_MORE_DATA) {
        buffer.assign(bytes / sizeof(wchar_t) + 2, L'\0');
        bytes = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        status = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    }
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    // A value stored without its terminator ends where its bytes end.
    buffer[bytes / sizeof(wchar_t)] = L'\0';
    return std::wstring(buffer.data());
}

}  // namespace

HKEY RegistrySettingsStore::Section(const std::string& app, const std::string& section, bool create,
                                    LSTATUS& status) {
    const std::wstring path = KeyPath(app, section);
    status = ERROR_SUCCESS;
    if (const auto found = sections_.find(path); found != sections_.end()) return found->second.get();
    UniqueKey key;
    status = create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, kAccess, nullptr, key.put(),
                                      nullptr)
                    : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, kAccess, key.put());
    // A missing section is not kept: a later write creates it.
    if (status != ERROR_SUCCESS) return nullptr;
    return sections_.emplace(path, std::move(key)).first->second.get();
}

void RegistrySettingsStore::Forget(const std::string& app, const std::string& section) {
    sections_.erase(KeyPath(app, section));
}

std::string RegistrySettingsStore::Read(const std::string& app, const std::string& section,
                                        const std::string& key, const std::string& fallback) {
    const std::wstring name = Widen(key);
    for (int attempt = 0; attempt < 2; ++attempt) {
        LSTATUS opened = ERROR_SUCCESS;
        HKEY k = Section(app, section, false, opened);
        if (!k) return fallback;
        LSTATUS status = ERROR_SUCCESS;
        if (const auto text = QueryText(k, name, status)) return Narrow(*text);
        if (status != ERROR_KEY_DELETED) return fallback;
        Forget(app, section);
    }
    return fallback;
}

void RegistrySettingsStore::Write(const std::string& app, const std::string& section, const std::string& key,
                                  const std::string& value) {
    const std::wstring name = Widen(key);
    const std::wstring text = Widen(value);
    LSTATUS status = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 2; ++attempt) {
        HKEY k = Section(app, section, true, status);
        if (!k) break;
        status = RegSetValueExW(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_KEY_DELETED) break;
        Forget(app, section);
    }
    if (status != ERROR_SUCCESS) NoteWriteFailure(app, section, status);
}

void RegistrySettingsStore::NoteWriteFailure(const std::string& app, const std::string& section, LSTATUS status) {
    // One line per section: at exit every task writes its section again.
    if (!failedSections_.insert(KeyPath(app, section)).second) return;
    AddLog(SaveFailedLogLine("HKEY_CURRENT_USER\\" + Narrow(KeyPath(app, section)), static_cast<uint32_t>(status)));
}

}  // namespace dt
