// The program's entry point: everything else is in the core library, which
// the Windows tests link too.
#include <windows.h>

#include "app/basDusktender.h"
#include "platform/DllSearch.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before any library is loaded by name.
    dt::RestrictDllSearch();
    try {
        return dt::Main();
    } catch (...) {
        // Only before the log exists: Main records every later one itself.
        return 1;
    }
}
