#include "platform/AdminRights.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "platform/ProgramFolder.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

std::shared_ptr<AdminRights> MakeSystemRights() { return std::make_shared<AdminRights>(); }

std::wstring ProgramFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

}  // namespace

constinit Seam<AdminRights> AdminRightsSeam(MakeSystemRights);

bool AdminRights::Held() {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &administrators))
        return false;
    BOOL member = FALSE;
    // The token in force: a group held for denying only (the limited token
    // of an administrator under UAC) does not count.
    if (!CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
    FreeSid(administrators);
    return member != FALSE;
}

uint32_t AdminRights::StartElevated(const std::string& parameters) {
    static const auto shellExecute =
        SystemFunction<decltype(&ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
    if (!shellExecute) return ERROR_PROC_NOT_FOUND;
    const std::wstring file = ProgramFile(), wideParameters = Widen(parameters), folder = Widen(ProgramFolder());
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;  // a refusal is told by the caller, once
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = wideParameters.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (shellExecute(&info)) return 0;
    const DWORD error = GetLastError();
    return error ? error : ERROR_CANCELLED;
}

}  // namespace dt
