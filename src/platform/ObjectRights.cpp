#include "platform/ObjectRights.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

struct LocalMemory {
    void operator()(void* memory) const { LocalFree(memory); }
};
template <class T>
using LocalOwner = std::unique_ptr<std::remove_pointer_t<T>, LocalMemory>;

std::string SidText(PSID sid) {
    if (!sid || !IsValidSid(sid)) return {};
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text)) return {};
    const LocalOwner<LPWSTR> owner(text);
    return Narrow(text);
}

AccessEntry EntryOf(const ACE_HEADER& header) {
    AccessEntry entry;
    entry.Flags = header.AceFlags;
    switch (header.AceType) {
    case ACCESS_ALLOWED_ACE_TYPE: entry.What = AccessEntry::Allow; break;
    case ACCESS_DENIED_ACE_TYPE: entry.What = AccessEntry::Deny; break;
    default: entry.What = AccessEntry::Other; return entry;
    }
    // Both types have the same layout: header, mask, SID.
    const auto& ace = reinterpret_cast<const ACCESS_ALLOWED_ACE&>(header);
    entry.Mask = ace.Mask;
    entry.Sid = SidText(reinterpret_cast<PSID>(const_cast<DWORD*>(&ace.SidStart)));
    return entry;
}

std::shared_ptr<ObjectRightsReader> MakeSystemReader() { return std::make_shared<ObjectRightsReader>(); }

// The SID of the user the program runs as, as text; empty when unknown.
std::string UserSidText() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    const UniqueHandle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
    return SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
}

}  // namespace

constinit Seam<ObjectRightsReader> ObjectRightsSeam(MakeSystemReader);

std::optional<ObjectRights> ObjectRightsReader::Read(const std::string& path) {
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::wstring wide = Widen(path);
    if (GetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) return std::nullopt;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return std::nullopt;
        ObjectRights missing;
        missing.Missing = true;
        return missing;
    }
    const LocalOwner<PSECURITY_DESCRIPTOR> held(descriptor);
    ObjectRights rights;
    rights.Owner = SidText(owner);
    rights.HasDacl = dacl != nullptr;
    if (dacl)
        for (DWORD i = 0; i < dacl->AceCount; ++i) {
            void* ace = nullptr;
            if (GetAce(dacl, i, &ace)) rights.Entries.push_back(EntryOf(*static_cast<const ACE_HEADER*>(ace)));
        }
    return rights;
}

bool CreateFolderForCode(const std::string& path) {
    // Protected (P): a parent that lets every user change its content
    // (a second volume's root does) hands none of that down.
    std::wstring sddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)";
    if (const std::string user = UserSidText(); !user.empty()) sddl += L"(A;OICI;FA;;;" + Widen(user) + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        attributes.lpSecurityDescriptor = descriptor;
    const LocalOwner<PSECURITY_DESCRIPTOR> held(descriptor);
    return CreateDirectoryW(Widen(path).c_str(), &attributes) != FALSE;
}

}  // namespace dt
