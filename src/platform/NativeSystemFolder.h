#pragma once
// What a 32-bit program on 64-bit Windows sees of the system: WOW64 sends
// its C:\Windows\System32 (and a bare program name found through the path)
// to SysWOW64, and its registry reads under HKLM\SOFTWARE to the 32-bit
// view. Where the program starts the system's own tools, or looks for them,
// System32 must mean what Explorer shows the user.
#include <windows.h>

namespace dt {

// True for a 32-bit program on 64-bit Windows (and a 64-bit program, which
// has both registry views too); false on 32-bit Windows and Windows 2000.
bool SystemHasTwoWidths();

// For its scope, this thread sees the file system without WOW64's
// redirection; put back as the scope ends. Nothing where there is no WOW64
// (the functions are bound at run time: Windows 2000 has none).
class NativeSystemFolderScope {
public:
    NativeSystemFolderScope();
    ~NativeSystemFolderScope();
    NativeSystemFolderScope(const NativeSystemFolderScope&) = delete;
    NativeSystemFolderScope& operator=(const NativeSystemFolderScope&) = delete;

private:
    void* previous_ = nullptr;
    bool off_ = false;
};

}  // namespace dt
