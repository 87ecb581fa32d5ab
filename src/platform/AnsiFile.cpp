#include "platform/AnsiFile.h"

#include "platform/TextConv.h"
#include "platform/WinHandles.h"

namespace dt {

bool WriteAnsiTextFile(const std::string& path, const std::string& utf8Text, bool append) {
    UniqueFile file(CreateFileW(Widen(path).c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const std::string bytes = ToAnsi(utf8Text);
    DWORD written = 0;
    if (bytes.empty()) return true;
    return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

}  // namespace dt
