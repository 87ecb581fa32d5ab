#include "platform/ProgramFolder.h"

#include <windows.h>

#include <vector>

#include "platform/TextConv.h"

namespace dt {

std::wstring ProgramFile() {
    std::vector<wchar_t> buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

std::string ProgramFolder() {
    std::wstring path = ProgramFile();
    const size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos) return {};
    path.resize(slash);
    if (path.size() == 2 && path[1] == L':') path += L'\\';  // drive root keeps its backslash
    return Narrow(path);
}

}  // namespace dt
