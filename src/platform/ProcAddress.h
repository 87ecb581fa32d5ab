#pragma once
// The one way a function of a library loaded at run time is bound: its
// export looked up by name and given its own type. Header-only and without
// the C runtime, so that DTPLUG.dll and REMITEM.dll can use it too.
#include <windows.h>

namespace dt {

// nullptr for a null module or a missing export.
template <class Function>
Function ProcAddress(HMODULE module, const char* name) {
    if (!module) return nullptr;
    // Through void*: a FARPROC does not convert to another function type directly.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace dt
