#include "platform/AdminRights.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "platform/MessagePump.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemLibrary.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

std::shared_ptr<AdminRights> MakeSystemRights() { return std::make_shared<AdminRights>(); }

// The token class and type of Vista's UAC (winnt.h has them only for Vista's headers).
constexpr int kTokenElevationType = 18;
constexpr DWORD kTokenElevationTypeLimited = 3;

// ShellExecuteEx's "runas" on this program's file, in the program folder;
// bound at run time, as the shell is loaded only when needed. False with
// the system's error in GetLastError.
bool ExecuteElevated(SHELLEXECUTEINFOW& info, const std::string& parameters) {
    static const auto shellExecute =
        SystemFunction<decltype(&ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
    if (!shellExecute) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return false;
    }
    const std::wstring file = ProgramFile(), wideParameters = Widen(parameters), folder = Widen(ProgramFolder());
    info.cbSize = sizeof info;
    info.lpVerb = L"runas";
    info.lpFile = file.c_str();
    info.lpParameters = wideParameters.c_str();
    info.lpDirectory = folder.c_str();
    return shellExecute(&info) != FALSE;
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
    SHELLEXECUTEINFOW info{};
    info.fMask = SEE_MASK_FLAG_NO_UI;  // a refusal is told by the caller, once
    info.nShow = SW_SHOWNORMAL;
    if (ExecuteElevated(info, parameters)) return 0;
    const DWORD error = GetLastError();
    return error ? error : ERROR_CANCELLED;
}

bool TokenLimited() {
    static const auto information =
        SystemFunction<decltype(&GetTokenInformation)>(L"advapi32.dll", "GetTokenInformation");
    HANDLE raw = nullptr;
    if (!information || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    const UniqueHandle token(raw);
    DWORD type = 0, size = 0;
    // Before Vista the class is unknown: no UAC, nothing limited by it.
    if (!information(token.get(), static_cast<TOKEN_INFORMATION_CLASS>(kTokenElevationType), &type, sizeof type,
                     &size))
        return false;
    return type == kTokenElevationTypeLimited;
}

ElevatedRun RunElevatedAndWait(HWND owner, const std::string& parameters) {
    ElevatedRun run;
    SHELLEXECUTEINFOW info{};
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    info.hwnd = owner;
    info.nShow = SW_HIDE;
    if (!ExecuteElevated(info, parameters)) {
        run.Error = static_cast<uint32_t>(HRESULT_FROM_WIN32(GetLastError()));
        return run;
    }
    const UniqueHandle process(info.hProcess);
    if (!process) return run;  // started through DDE: nothing to wait for
    // The owner stays painted while the copy works.
    PumpUntilSignaled(process.get());
    DWORD code = 0;
    if (!GetExitCodeProcess(process.get(), &code)) code = static_cast<DWORD>(HRESULT_FROM_WIN32(GetLastError()));
    run.ExitCode = code;
    return run;
}

}  // namespace dt
