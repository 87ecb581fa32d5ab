// Stand-in for a tool that the program only starts with a command line and
// waits for: SCANDSKW.EXE, defrag.exe, DEFRAG.EXE, NAVW32.exe, navwnt.exe
// (the same program under each name). It records its command line, works
// for DT_STANDIN_SECONDS and ends with DT_STANDIN_EXIT.
//
// A tool that hangs: DT_STANDIN_SECONDS=-1 works for ever. DT_STANDIN_CHILD=1
// first starts a copy of itself (command line "<own path>" child) that works
// for ever. Either way it records "pid=<its process id>" (and
// "child=<the copy's id>"), for a test to look for them from outside.
#include "Journal.h"

namespace {

DWORD StartEndlessChild() {
    const std::wstring path = standin::OwnPath();
    std::wstring line = L"\"" + path + L"\" child";
    // The copy inherits this environment: it starts no child of its own and never ends.
    SetEnvironmentVariableW(L"DT_STANDIN_CHILD", nullptr);
    SetEnvironmentVariableW(L"DT_STANDIN_SECONDS", L"-1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return 0;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return info.dwProcessId;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    standin::Journal(L"cmdline=" + std::wstring(GetCommandLineW()));
    const bool endless = standin::EnvNumber(L"DT_STANDIN_SECONDS", 0) < 0;
    const DWORD work = endless ? INFINITE : standin::WorkMilliseconds();  // before the child's settings
    const bool withChild = standin::EnvNumber(L"DT_STANDIN_CHILD", 0) == 1;
    if (endless || withChild) standin::Journal(L"pid=" + std::to_wstring(GetCurrentProcessId()));
    if (withChild) standin::Journal(L"child=" + std::to_wstring(StartEndlessChild()));
    Sleep(work);
    standin::Journal(L"end");
    return standin::ExitCode();
}
