#include "platform/SharedFile.h"

#include <windows.h>

#include "platform/SystemErrorText.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    for (;;) {
        if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return std::nullopt;
        if (read == 0) return bytes;
        bytes.append(buffer, read);
    }
}

uint32_t WriteFileInPlace(const std::string& path, const std::string& bytes) {
    const std::wstring target = Widen(path), temporary = Widen(path + ".tmp");
    {
        const UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return LastWriteError();
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size() || !FlushFileBuffers(file.get())) {
            const uint32_t error = LastWriteError();
            DeleteFileW(temporary.c_str());
            return error;
        }
    }
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    const uint32_t error = LastWriteError();
    DeleteFileW(temporary.c_str());
    return error;
}

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size)) return {};
    return Narrow(std::wstring(name, size));
}

}  // namespace dt
