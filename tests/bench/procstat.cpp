// Prints what a running program holds, from outside it: its windows (the
// USER objects that grow if a form is leaked), its kernel handles (counted in
// the system's handle table, which Wine answers where GetProcessHandleCount
// gives 0) and, where the system reports them, its GDI objects (Wine 8
// answers 0). The program is found by a window class it owns. Used by
// scripts/soak.sh; not part of the release.
//   procstat CLASS
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/ProcAddress.h"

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

// One entry of the system's handle table (SystemHandleInformation).
struct HandleEntry {
    ULONG Pid;
    BYTE ObjectType;
    BYTE Flags;
    USHORT Handle;
    PVOID Object;
    ACCESS_MASK Access;
};
struct HandleTable {
    ULONG Count;
    HandleEntry Handles[1];
};

// The kernel handles the process holds, or -1 when the table cannot be read.
long KernelHandles(DWORD pid) {
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto query = dt::ProcAddress<Query>(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation");
    if (!query) return -1;
    constexpr ULONG kSystemHandleInformation = 16;
    constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
    std::vector<BYTE> table(1 << 16);
    LONG status = 0;
    ULONG needed = 0;
    while ((status = query(kSystemHandleInformation, table.data(), static_cast<ULONG>(table.size()), &needed)) ==
           kInfoLengthMismatch)
        table.resize(table.size() * 2);
    if (status != 0) return -1;
    ULONG count = 0;
    std::memcpy(&count, table.data(), sizeof count);
    const size_t first = offsetof(HandleTable, Handles);
    long held = 0;
    for (ULONG i = 0; i < count; ++i) {
        HandleEntry entry;
        std::memcpy(&entry, table.data() + first + i * sizeof entry, sizeof entry);
        if (entry.Pid == pid) ++held;
    }
    return held;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    HWND window = FindWindowW(argv[1], nullptr);
    Count count{0};
    if (!window || !GetWindowThreadProcessId(window, &count.Pid) || !count.Pid) return 1;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, count.Pid);
    std::printf("windows %u handles %ld gdi %lu\n", count.Windows, KernelHandles(count.Pid),
                process ? GetGuiResources(process, GR_GDIOBJECTS) : 0);
    if (process) CloseHandle(process);
    return 0;
}
