#include "tasks/basFileExist.h"

#include <windows.h>

#include "platform/NativeSystemFolder.h"
#include "platform/TextConv.h"

namespace dt {

// A tool in System32 is looked for where it will be started from.
bool FileExist(const std::string& path) {
    const NativeSystemFolderScope nativeFolders;
    return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace dt
