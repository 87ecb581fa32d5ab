#include "tasks/basGetFolder.h"

#include <windows.h>

#include "platform/FolderText.h"
#include "platform/TextConv.h"

namespace dt {

namespace {

// The backslash test runs on the converted text: in Shift_JIS the last byte
// of a folder name may be 0x5C without being a backslash.
std::string FolderFrom(UINT (WINAPI *query)(LPSTR, UINT)) {
    char buffer[MAX_PATH] = {};
    query(buffer, MAX_PATH);
    buffer[MAX_PATH - 1] = '\0';
    return FolderWithBackslash(FromAnsi(buffer));
}

}  // namespace

std::string GetWindowsFolder() { return FolderFrom(GetWindowsDirectoryA); }

std::string GetSystemFolder() { return FolderFrom(GetSystemDirectoryA); }

}  // namespace dt
