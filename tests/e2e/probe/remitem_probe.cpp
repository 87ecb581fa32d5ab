// REMITEM.dll of the 32-bit release, called through its stdcall exports with
// the 40-byte item record on a list view of this process: the row texts come
// back in Shift_JIS, a row past the end gives 6, a selection takes, a window
// that is gone gives 1. Prints one "ok"/"FAIL" line per check; the exit code
// is the number of failures. Where the process memory functions do not reach
// this process's memory (a 32-bit process emulated by qemu with a guest base
// other than 0: Wine's server writes at the addresses the process sees, which
// qemu then keeps elsewhere), the checks that need them are reported as
// skipped.
//   remitem_probe.exe <path of REMITEM.dll>
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "common/ListView.h"
#include "platform/ProcAddress.h"
#include "remitem/REMITEM.h"

namespace {

int failures = 0;

void Check(bool good, const char* what) {
    std::printf("%s - %s\n", good ? "ok  " : "FAIL", what);
    if (!good) ++failures;
}

std::string Ansi(const wchar_t* text) {
    char bytes[512] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

// True when WriteProcessMemory through a handle opened as REMITEM opens it
// reaches this process's own memory.
bool ProcessMemoryReachable() {
    static volatile LONG target = 0;
    const LONG value = 0x5A17;
    HANDLE self = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, GetCurrentProcessId());
    if (!self) return false;
    const BOOL written = WriteProcessMemory(self, const_cast<LONG*>(&target), &value, sizeof value, nullptr);
    CloseHandle(self);
    return written && target == value;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 100;
    HMODULE library = LoadLibraryW(argv[1]);
    Check(library != nullptr, "REMITEM.dll loads");
    if (!library) return failures;
    const auto get = dt::ProcAddress<GetOtherListViewItemProc>(library, "GetOtherListViewItem");
    const auto set = dt::ProcAddress<SetOtherListViewItemProc>(library, "SetOtherListViewItem");
    Check(get && set, "both exports by name");
    if (!get || !set) return failures;
    Check(GetACP() == 932, "the ANSI code page is Shift_JIS");

    HWND list = dttest::CreateListView(nullptr, L"DEFRAG_LISTVIEW", WS_POPUP | LVS_REPORT, 0, 0, 300, 200);
    dttest::InsertListColumn(list, 0, 200);
    const wchar_t* rows[] = {L"ローカル ディスク (C:)", L"データ (D:)"};
    for (const wchar_t* row : rows) dttest::AddListRow(list, {row});

    RemoteListViewItem gone{};
    if (!ProcessMemoryReachable()) {
        std::printf("skip - the process memory functions do not reach this process's memory here: "
                    "rows, past the end, selection\n");
        // The calls still go through the stdcall exports and come back.
        char scratch[256] = "";
        gone.mask = LVIF_TEXT;
        gone.pszText = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(scratch));
        gone.cchTextMax = 256;
        Check(get(list, &gone) == 0 && set(list, &gone) == 0, "both calls return through their stdcall exports");
        DestroyWindow(list);
        Check(get(list, &gone) == 1 && set(list, &gone) == 1, "a window that is gone: 1");
        return failures;
    }

    // The record as the automation fills it: mask 1, 256 zero bytes.
    char text[300];
    for (int row = 0; row < 2; ++row) {
        for (char& c : text) c = '\0';
        RemoteListViewItem record{};
        record.mask = LVIF_TEXT;
        record.iItem = row;
        record.pszText = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(text));
        record.cchTextMax = 256;
        Check(get(list, &record) == 0, "GetOtherListViewItem answers 0 for a row");
        Check(std::string(text) == Ansi(rows[row]), "the row's first-column text in Shift_JIS");
    }
    for (char& c : text) c = 'x';
    RemoteListViewItem past{};
    past.mask = LVIF_TEXT;
    past.iItem = 2;
    past.pszText = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(text));
    past.cchTextMax = 256;
    Check(get(list, &past) == 6 && text[0] == 'x', "a row past the end: 6, the buffer unchanged");

    RemoteListViewItem select{};
    select.mask = LVIF_STATE;
    select.iItem = 1;
    select.state = LVIS_SELECTED;
    select.stateMask = LVIS_SELECTED;
    select.pszText = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(text));
    select.cchTextMax = 256;
    Check(set(list, &select) == 0, "SetOtherListViewItem answers 0");
    Check(dttest::ListRowSelected(list, 1), "the row is selected");

    DestroyWindow(list);
    Check(get(list, &past) == 1, "a window that is gone: 1");
    return failures;
}
