#include "platform/AnsiFile.h"

#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

// 0 when written, else the system's error code; the file is closed on return.
DWORD WriteOnce(const std::string& path, const std::string& utf8Text, bool append) {
    UniqueFile file(CreateFileW(Widen(path).c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return LastWriteError();
    const std::string bytes = ToAnsi(utf8Text);
    DWORD written = 0;
    if (bytes.empty()) return ERROR_SUCCESS;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        return LastWriteError();
    // Cut short without an error: the disk took no more.
    return written == bytes.size() ? ERROR_SUCCESS : ERROR_DISK_FULL;
}

}  // namespace

bool WriteAnsiTextFile(const std::string& path, const std::string& utf8Text, bool append) {
    const DWORD error = WriteOnce(path, utf8Text, append);
    if (error == ERROR_SUCCESS) return true;
    // Set again after the handle is closed, which may change it.
    SetLastError(error);
    return false;
}

}  // namespace dt
