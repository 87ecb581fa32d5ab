// Stand-in for a tool that the program only starts with a command line and
// waits for: SCANDSKW.EXE, defrag.exe, DEFRAG.EXE, NAVW32.exe, navwnt.exe
// (the same program under each name). It records its command line, works
// for DT_STANDIN_SECONDS and ends with DT_STANDIN_EXIT.
#include "Journal.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    standin::Journal(L"cmdline=" + std::wstring(GetCommandLineW()));
    Sleep(standin::WorkMilliseconds());
    standin::Journal(L"end");
    return standin::ExitCode();
}
