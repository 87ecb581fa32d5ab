#include "tasks/basFileExist.h"

#include <windows.h>

#include "platform/TextConv.h"

namespace dt {

bool FileExist(const std::string& path) {
    return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace dt
