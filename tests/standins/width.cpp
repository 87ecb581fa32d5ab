// Stand-in for a system tool that a 32-bit program on 64-bit Windows must
// reach in the real System32 (dism, defrag, sfc): it records its width and
// its command line, and ends. Built in both widths, it tells which copy of
// the same name ran.
#include "Journal.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    standin::Journal(L"width=" + std::to_wstring(sizeof(void*) * 8) + L" cmdline=" + GetCommandLineW());
    return 0;
}
