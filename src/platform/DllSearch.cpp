#include "platform/DllSearch.h"

#include <windows.h>

#include "platform/ProcAddress.h"

namespace dt {

namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryFn = BOOL(WINAPI*)(LPCWSTR);
// As the system headers number them (newer than the headers this build targets).
constexpr DWORD kSearchApplicationDir = 0x00000200;
constexpr DWORD kSearchSystem32 = 0x00000800;

}  // namespace

void RestrictDllSearch() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setDefault = ProcAddress<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories");
    if (setDefault && setDefault(kSearchSystem32 | kSearchApplicationDir)) return;
    if (const auto setDirectory = ProcAddress<SetDllDirectoryFn>(kernel, "SetDllDirectoryW")) setDirectory(L"");
}

}  // namespace dt
