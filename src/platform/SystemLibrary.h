#pragma once
// Functions of the system libraries that the program needs only now and
// then (the file and folder dialogs, the shell, version resources): loaded
// at their first use, by full path from the System folder, and kept for the
// life of the process. Not loading them (and all they load in turn) before
// the main window shows makes start-up quicker.
#include <windows.h>

#include "platform/ProcAddress.h"

namespace dt {

// The library of the System folder, loaded at the first call; nullptr when
// it is not there.
HMODULE SystemLibrary(const wchar_t* library);

// nullptr when the library or the function is not there.
template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    return ProcAddress<Function>(SystemLibrary(library), name);
}

}  // namespace dt
