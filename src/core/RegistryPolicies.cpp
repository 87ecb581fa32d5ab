#include "core/RegistryPolicies.h"

#include <windows.h>

#include <vector>

#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

constexpr DWORD kMaxName = 256;  // longer key and value names do not occur in the settings

void ReadSection(HKEY section, const std::string& sectionName, MemoryPolicies& into) {
    std::vector<BYTE> data;
    for (DWORD i = 0;; ++i) {
        wchar_t name[kMaxName + 1];
        DWORD nameChars = kMaxName + 1;
        DWORD type = 0;
        DWORD bytes = 0;
        LSTATUS status = RegEnumValueW(section, i, name, &nameChars, nullptr, &type, nullptr, &bytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) continue;
        data.assign(bytes + 2 * sizeof(wchar_t), 0);
        nameChars = kMaxName + 1;
        DWORD size = bytes;
        status = RegEnumValueW(section, i, name, &nameChars, nullptr, &type, data.data(), &size);
        if (status != ERROR_SUCCESS) continue;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            // A value stored without its terminator ends where its bytes end.
            const auto* text = reinterpret_cast<const wchar_t*>(data.data());
            std::wstring value(text, size / sizeof(wchar_t));
            if (const size_t end = value.find(L'\0'); end != std::wstring::npos) value.resize(end);
            into.Set(sectionName, Narrow(std::wstring(name, nameChars)), Narrow(value));
        } else if (type == REG_DWORD && size == sizeof(DWORD)) {
            DWORD number = 0;
            memcpy(&number, data.data(), sizeof number);
            into.Set(sectionName, Narrow(std::wstring(name, nameChars)), std::to_string(number));
        }
    }
}

void ReadRoot(HKEY root, MemoryPolicies& into) {
    UniqueKey product;
    if (RegOpenKeyExW(root, Widen(PolicyKeyPath).c_str(), 0, KEY_READ, product.put()) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[kMaxName + 1];
        DWORD nameChars = kMaxName + 1;
        const LSTATUS status = RegEnumKeyExW(product.get(), i, name, &nameChars, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) continue;
        UniqueKey section;
        if (RegOpenKeyExW(product.get(), name, 0, KEY_QUERY_VALUE, section.put()) == ERROR_SUCCESS)
            ReadSection(section.get(), Narrow(std::wstring(name, nameChars)), into);
    }
}

}  // namespace

bool RegistryPolicies::Reload() {
    MemoryPolicies fresh;
    ReadRoot(HKEY_CURRENT_USER, fresh);
    ReadRoot(HKEY_LOCAL_MACHINE, fresh);  // over the user's
    if (fresh == snapshot_) return false;
    snapshot_ = std::move(fresh);
    return true;
}

}  // namespace dt
