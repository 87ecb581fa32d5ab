#include "platform/NativeSystemFolder.h"

#include "platform/ProcAddress.h"

namespace dt {

namespace {

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
using Wow64DisableFn = BOOL(WINAPI*)(PVOID*);
using Wow64RevertFn = BOOL(WINAPI*)(PVOID);

HMODULE Kernel() { return GetModuleHandleW(L"kernel32.dll"); }

}  // namespace

bool SystemHasTwoWidths() {
    if (sizeof(void*) == 8) return true;
    const auto isWow64 = ProcAddress<IsWow64ProcessFn>(Kernel(), "IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

NativeSystemFolderScope::NativeSystemFolderScope() {
    static const auto disable = ProcAddress<Wow64DisableFn>(Kernel(), "Wow64DisableWow64FsRedirection");
    // A 64-bit program and 32-bit Windows have no redirection to turn off.
    off_ = disable && disable(&previous_);
}

NativeSystemFolderScope::~NativeSystemFolderScope() {
    static const auto revert = ProcAddress<Wow64RevertFn>(Kernel(), "Wow64RevertWow64FsRedirection");
    if (off_ && revert) revert(previous_);
}

}  // namespace dt
