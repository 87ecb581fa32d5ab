// Prints what a running program holds, from outside it: its windows (the
// USER objects that grow if a form is leaked) and, where the system reports
// them, its kernel handles and GDI objects. The program is found by a window
// class it owns. Used by scripts/soak.sh; not part of the release. (Wine 8
// answers 0 to the handle and GDI queries: the script then samples the
// process's private memory from the host.)
//   procstat CLASS
#include <windows.h>

#include <cstdio>

namespace {

struct Count {
    DWORD Pid;
    unsigned Windows = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM data) {
    ++reinterpret_cast<Count*>(data)->Windows;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
    auto* count = reinterpret_cast<Count*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != count->Pid) return TRUE;
    ++count->Windows;
    EnumChildWindows(window, CountChild, data);
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    HWND window = FindWindowW(argv[1], nullptr);
    Count count{0};
    if (!window || !GetWindowThreadProcessId(window, &count.Pid) || !count.Pid) return 1;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, count.Pid);
    DWORD handles = 0;
    if (process) GetProcessHandleCount(process, &handles);
    std::printf("windows %u handles %lu gdi %lu\n", count.Windows, handles,
                process ? GetGuiResources(process, GR_GDIOBJECTS) : 0);
    if (process) CloseHandle(process);
    return 0;
}
