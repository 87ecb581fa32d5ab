#include "platform/SystemLibrary.h"

#include <string>

namespace dt {

HMODULE SystemLibrary(const wchar_t* library) {
    wchar_t folder[MAX_PATH] = L"";
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder) + L"\\" + library;
    // Loaded once by the system however often it is asked for; never freed,
    // as a library imported at start-up would not be.
    HMODULE module = GetModuleHandleW(path.c_str());
    if (!module) module = LoadLibraryW(path.c_str());
    return module;
}

}  // namespace dt
