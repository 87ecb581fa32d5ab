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

int ExitWindowsWithFlags(uint32_t flags) {
    EnableShutdownPrivilege();
    return ExitWindowsEx(flags, 0);
}

void StandbyWindows(bool force) {
    EnableShutdownPrivilege();
    SetSystemPowerState(TRUE, force ? TRUE : FALSE);
}

}  // namespace dt
