#include "platform/SystemErrorText.h"

#include <windows.h>

#include <iterator>

#include "platform/TextConv.h"

namespace dt {

std::string SystemErrorText(uint32_t code) {
    wchar_t buffer[1024] = L"";
    // Language 0: the thread's, then the user's, then the system's language.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                             static_cast<DWORD>(std::size(buffer)), nullptr);
    while (n > 0 && (buffer[n - 1] == L'\r' || buffer[n - 1] == L'\n' || buffer[n - 1] == L' ')) --n;
    if (n == 0) return "エラー" + std::to_string(code);
    return Narrow(std::wstring(buffer, n));
}

uint32_t LastWriteError() {
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT;
}

}  // namespace dt
