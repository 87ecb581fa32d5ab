#include "core/basExitWindows.h"

#include <windows.h>

#include "platform/WinHandles.h"

namespace dt {

namespace {

// Fails without effect where the system has no access tokens (9x family).
void EnableShutdownPrivilege() {
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) return;
    TOKEN_PRIVILEGES privileges{};
    if (!LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid)) return;
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    TOKEN_PRIVILEGES previous{};
    DWORD previousSize = sizeof previous;  // 16 bytes: one privilege
    AdjustTokenPrivileges(token.get(), FALSE, &privileges, sizeof previous, &previous, &previousSize);
}

}  // namespace

std::optional<uint32_t> ExitWindowsWithFlags(uint32_t flags) {
    EnableShutdownPrivilege();
    if (ExitWindowsEx(flags, 0)) return std::nullopt;
    return GetLastError();
}

std::optional<uint32_t> StandbyWindows(bool force) {
    EnableShutdownPrivilege();
    if (SetSystemPowerState(TRUE, force ? TRUE : FALSE)) return std::nullopt;
    return GetLastError();
}

}  // namespace dt
