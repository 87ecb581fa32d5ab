// REMITEM.dll of this build, loaded by its full path as the program loads
// it, against a list view of this process and against the value list of
// Wine's regedit.exe, a 64-bit process that no one here wrote.
#include <doctest/doctest.h>

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "HangingThread.h"
#include "WinTestSupport.h"
#include "common/ListView.h"
#include "common/VersionResource.h"
#include "platform/ProcAddress.h"
#include "platform/WinHandles.h"
#include "remitem/REMITEM.h"

using namespace dttest;

namespace {

struct RemitemExports {
    HMODULE module = LoadLibraryA(DT_DIST_REMITEM);
    GetOtherListViewItemProc Get = dt::ProcAddress<GetOtherListViewItemProc>(module, "GetOtherListViewItem");
    SetOtherListViewItemProc Set = dt::ProcAddress<SetOtherListViewItemProc>(module, "SetOtherListViewItem");
};

const RemitemExports& Remitem() {
    static const RemitemExports exports;
    REQUIRE(exports.module != nullptr);
    REQUIRE((exports.Get != nullptr));
    REQUIRE((exports.Set != nullptr));
    return exports;
}

// The list view's text as it crosses: Shift_JIS.
std::string Cp932(const std::wstring& text) {
    std::string bytes(text.size() * 2 + 1, '\0');
    const int length = WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(length > 0 ? length : 0);
    return bytes;
}

// The record holds the caller's buffer as a 32-bit address.
UINT32 TextField(const void* buffer) {
    const UINT_PTR address = reinterpret_cast<UINT_PTR>(buffer);
    REQUIRE(address <= 0xFFFFFFFFu);
    return static_cast<UINT32>(address);
}

// Output buffers start filled with this, so that every byte written shows.
constexpr char kFill = '\xA5';
constexpr size_t kBufferBytes = 300;
using Buffer = std::vector<char>;

// Bytes up to the first NUL, or all of them.
std::string UpToNul(const Buffer& buffer) {
    size_t length = 0;
    while (length < buffer.size() && buffer[length] != '\0') ++length;
    return std::string(buffer.data(), length);
}

// Committed private memory of a process, in bytes: what a block left behind
// in it would add to.
SIZE_T CommittedPrivate(HANDLE process) {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr;
         VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    }
    return total;
}

// Handles open in this process: the handle values that name something.
// (GetProcessHandleCount answers 0 under Wine.)
int OpenHandles() {
    int open = 0;
    DWORD flags = 0;
    for (UINT_PTR value = 4; value < 0x10000; value += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++open;
    return open;
}

RemoteListViewItem Record(UINT mask, int row, int subItem, const Buffer* text, int cchTextMax) {
    RemoteListViewItem item{};
    item.mask = mask;
    item.iItem = row;
    item.iSubItem = subItem;
    item.pszText = text ? TextField(text->data()) : 0;
    item.cchTextMax = cchTextMax;
    return item;
}

RemoteListViewItem Selection(int row, UINT state, const void* text, int cchTextMax) {
    RemoteListViewItem item{};
    item.mask = LVIF_STATE;
    item.iItem = row;
    item.state = state;
    item.stateMask = LVIS_SELECTED;
    item.pszText = TextField(text);
    item.cchTextMax = cchTextMax;
    return item;
}

// A report-style list view of this process, hidden, with two columns.
class OwnListView {
public:
    explicit OwnListView(const std::vector<std::pair<std::wstring, std::wstring>>& rows) {
        parent_ = CreateWindowExW(0, L"STATIC", L"remitem", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                  nullptr);
        list_ = CreateListView(parent_, L"", WS_CHILD | LVS_REPORT, 0, 0, 400, 300);
        REQUIRE(list_ != nullptr);
        for (int column = 0; column < 2; ++column) InsertListColumn(list_, column, 150);
        for (const auto& [first, second] : rows) {
            const int rowsBefore = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
            REQUIRE(AddListRow(list_, {first, second}) == rowsBefore);
        }
    }
    ~OwnListView() { DestroyWindow(parent_); }
    OwnListView(const OwnListView&) = delete;
    OwnListView& operator=(const OwnListView&) = delete;

    HWND get() const { return list_; }
    std::wstring Text(int row) const { return ListCellText(list_, row); }

private:
    HWND parent_ = nullptr;
    HWND list_ = nullptr;
};

const wchar_t kJapaneseRow[] = L"ドライブ C: (NTFS)";

// Wine's regedit showing a key of our own: "(既定)" first, then our one
// value, whose name is Japanese. Locked, nobody else may open the process.
class Regedit {
public:
    static constexpr wchar_t kKey[] = L"Software\\DusktenderTest\\Remitem";
    static constexpr wchar_t kValue[] = L"ドライブ D: の値";

    explicit Regedit(bool locked) {
        HKEY key = nullptr;
        REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
                ERROR_SUCCESS);
        RegSetValueExW(key, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"1"), 4);
        RegCloseKey(key);
        // Where regedit opens: the key it showed last.
        const std::wstring last = std::wstring(L"HKEY_CURRENT_USER\\") + kKey;
        REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, kRegeditSettings, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr) == ERROR_SUCCESS);
        RegSetValueExW(key, L"LastKey", 0, REG_SZ, reinterpret_cast<const BYTE*>(last.c_str()),
                       static_cast<DWORD>((last.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);

        // An empty access list grants no one anything; the handle that
        // CreateProcess returns still has every right.
        SECURITY_DESCRIPTOR descriptor;
        ACL empty;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        InitializeAcl(&empty, sizeof empty, ACL_REVISION);
        SetSecurityDescriptorDacl(&descriptor, TRUE, &empty, FALSE);
        SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        wchar_t command[] = L"regedit.exe";
        REQUIRE(CreateProcessW(nullptr, command, locked ? &attributes : nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &info));
        process_.reset(info.hProcess);
        CloseHandle(info.hThread);
        processId_ = info.dwProcessId;
        WaitForInputIdle(info.hProcess, 10000);
        const DWORD deadline = GetTickCount() + 10000;
        while ((!list_ || SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0) < 2) && GetTickCount() < deadline) {
            EnumWindows(FindMain, reinterpret_cast<LPARAM>(this));
            if (main_) EnumChildWindows(main_, FindList, reinterpret_cast<LPARAM>(this));
            Sleep(50);
        }
        REQUIRE(list_ != nullptr);
        REQUIRE(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0) == 2);
    }

    ~Regedit() {
        if (main_) PostMessageW(main_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.get(), 10000) != WAIT_OBJECT_0) TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
        RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\DusktenderTest");
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kRegeditSettings, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, L"LastKey");
            RegCloseKey(key);
        }
    }
    Regedit(const Regedit&) = delete;
    Regedit& operator=(const Regedit&) = delete;

    HWND list() const { return list_; }
    HANDLE process() const { return process_.get(); }
    DWORD processId() const { return processId_; }
    bool Running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

private:
    static constexpr wchar_t kRegeditSettings[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

    static BOOL CALLBACK FindMain(HWND window, LPARAM param) {
        auto* self = reinterpret_cast<Regedit*>(param);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId != self->processId_ || GetWindow(window, GW_OWNER) || !IsWindowVisible(window)) return TRUE;
        self->main_ = window;
        return FALSE;
    }
    static BOOL CALLBACK FindList(HWND window, LPARAM param) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (lstrcmpW(name, L"SysListView32") != 0) return TRUE;
        reinterpret_cast<Regedit*>(param)->list_ = window;
        return FALSE;
    }

    dt::UniqueHandle process_;
    DWORD processId_ = 0;
    HWND main_ = nullptr;
    HWND list_ = nullptr;
};

}  // namespace

TEST_CASE("REMITEM: both exports by name and at their ordinals, and the version resource") {
    const RemitemExports& remitem = Remitem();
    CHECK(dt::ProcAddress<void*>(remitem.module, MAKEINTRESOURCEA(1)) == reinterpret_cast<void*>(remitem.Get));
    CHECK(dt::ProcAddress<void*>(remitem.module, MAKEINTRESOURCEA(2)) == reinterpret_cast<void*>(remitem.Set));
    CHECK(dt::ProcAddress<void*>(remitem.module, MAKEINTRESOURCEA(3)) == nullptr);

    const VersionResource version(DT_DIST_REMITEM);
    REQUIRE(version.Read());
    const VS_FIXEDFILEINFO* fixed = version.Fixed();
    REQUIRE(fixed != nullptr);
    CHECK(fixed->dwFileVersionMS == MAKELONG(0, 1));  // 1.0
    CHECK(fixed->dwFileVersionLS == MAKELONG(1, 0));  // .0.1
    const std::pair<const char*, const char*> strings[] = {
        {"FileVersion", "1, 0, 0, 1"},
        {"ProductVersion", "1, 0, 0, 1"},
        {"FileDescription", "Dusktender Remote ListView Item Library"},
        {"ProductName", "Dusktender"},
        {"InternalName", "REMITEM"},
        {"OriginalFilename", "REMITEM.dll"},
    };
    for (const auto& [key, expected] : strings) {
        CAPTURE(key);
        CHECK(version.String(key) == expected);
    }
}

TEST_CASE("REMITEM: a window handle that no longer names a window gives 1 at once, nothing opened or allocated") {
    const RemitemExports& remitem = Remitem();
    HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    REQUIRE(gone != nullptr);
    DestroyWindow(gone);
    Buffer text(kBufferBytes, kFill);
    const int handles = OpenHandles();
    const SIZE_T committed = CommittedPrivate(GetCurrentProcess());
    for (int call = 0; call < 50; ++call) {
        RemoteListViewItem item = Record(LVIF_TEXT, 0, 0, &text, 256);
        CHECK(remitem.Get(gone, &item) == 1);
        CHECK(remitem.Set(gone, &item) == 1);
        CHECK(remitem.Get(nullptr, &item) == 1);
    }
    CHECK(OpenHandles() == handles);
    CHECK(CommittedPrivate(GetCurrentProcess()) == committed);
    CHECK(UpToNul(text) == std::string(kBufferBytes, kFill));
}

TEST_CASE("REMITEM GetOtherListViewItem on a list view of this process: text in Shift_JIS, never more than "
          "cchTextMax bytes, nothing for a row past the end") {
    const RemitemExports& remitem = Remitem();
    REQUIRE(GetACP() == 932);
    const OwnListView list({{L"Alpha", L"one"}, {kJapaneseRow, L"二番目"}, {std::wstring(), L"empty first column"}});
    // Row 1 is selected, so that the state can be read back.
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED;
    select.state = LVIS_SELECTED;
    REQUIRE(SendMessageW(list.get(), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select)));

    struct Case {
        const char* what;
        UINT mask;
        int row;
        int subItem;
        int cchTextMax;
        LONG result;
        std::string text;   // the bytes before the first NUL; kFill bytes for "untouched"
        bool cut;           // text is only the start: where a cut text ends is up to the list view
        size_t delivered;   // how many leading bytes the call may change
        UINT state;         // read back with stateMask 2
    };
    const std::string untouched(kBufferBytes, kFill);
    const Case cases[] = {
        {"mask 1, 256 bytes: the first column's text", LVIF_TEXT, 0, 0, 256, 0, "Alpha", false, 256, 0},
        {"Japanese text arrives in Shift_JIS", LVIF_TEXT, 1, 0, 256, 0, Cp932(kJapaneseRow), false, 256, 0},
        {"a column's text", LVIF_TEXT, 1, 1, 256, 0, Cp932(L"二番目"), false, 256, 0},
        {"an empty text", LVIF_TEXT, 2, 0, 256, 0, "", false, 256, 0},
        {"a buffer shorter than the text: no more than cchTextMax bytes", LVIF_TEXT, 0, 0, 4, 0, "Alp", true, 4, 0},
        {"cchTextMax 0: nothing delivered", LVIF_TEXT, 0, 0, 0, 0, untouched, false, 0, 0},
        {"mask 1 and 8: the state comes back with the text", LVIF_TEXT | LVIF_STATE, 1, 0, 256, 0,
         Cp932(kJapaneseRow), false, 256, LVIS_SELECTED},
        // The text area is delivered whatever the mask: zeros when the list view wrote none.
        {"mask 8 on a row that is not selected", LVIF_STATE, 0, 0, 256, 0, "", false, 256, 0},
        {"a row past the end: 6, the buffer unchanged", LVIF_TEXT, 3, 0, 256, 6, untouched, false, 0, 0},
        {"a negative row: 6", LVIF_TEXT, -1, 0, 256, 6, untouched, false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        Buffer text(kBufferBytes, kFill);
        RemoteListViewItem item = Record(c.mask, c.row, c.subItem, &text, c.cchTextMax);
        item.stateMask = LVIS_SELECTED;
        const RemoteListViewItem before = item;
        CHECK(remitem.Get(list.get(), &item) == c.result);
        if (c.cut)
            CHECK(std::string(text.data(), c.text.size()) == c.text);
        else
            CHECK(UpToNul(text) == c.text);
        for (size_t at = c.delivered; at < kBufferBytes; ++at) {
            CAPTURE(at);
            REQUIRE(text[at] == kFill);
        }
        // The text is delivered through the caller's own pointer and size.
        CHECK(item.pszText == before.pszText);
        CHECK(item.cchTextMax == before.cchTextMax);
        CHECK(item.mask == before.mask);
        CHECK(item.iItem == before.iItem);
        CHECK((item.state & LVIS_SELECTED) == c.state);
    }

    {
        // A buffer the library cannot write to: still 0, and it keeps what it held.
        char* page = static_cast<char*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
        REQUIRE(page != nullptr);
        for (int at = 0; at < 4096; ++at) page[at] = kFill;
        DWORD old = 0;
        REQUIRE(VirtualProtect(page, 4096, PAGE_READONLY, &old));
        RemoteListViewItem item{};
        item.mask = LVIF_TEXT;
        item.pszText = TextField(page);
        item.cchTextMax = 256;
        CHECK(remitem.Get(list.get(), &item) == 0);
        CHECK(page[0] == kFill);
        VirtualFree(page, 0, MEM_RELEASE);
    }
}

TEST_CASE("REMITEM SetOtherListViewItem on a list view of this process: selects, renames, writes the record only "
          "for cchTextMax 0, 7 past the end, 5 for an unreadable text") {
    const RemitemExports& remitem = Remitem();
    REQUIRE(GetACP() == 932);
    // Reserved, never committed: any read of it fails.
    void* unreadable = VirtualAlloc(nullptr, 4096, MEM_RESERVE, PAGE_NOACCESS);
    REQUIRE(unreadable != nullptr);
    const Buffer ignored(256, 'x');
    const std::string renamed = Cp932(L"新しい名前");
    Buffer renamedText(renamed.begin(), renamed.end());
    renamedText.push_back('\0');

    struct Case {
        const char* what;
        RemoteListViewItem item;
        LONG result;
        bool row0Selected, row1Selected;
        std::wstring row0Text;
    };
    RemoteListViewItem rename = Record(LVIF_TEXT, 0, 0, &renamedText, static_cast<int>(renamedText.size()));
    RemoteListViewItem unreadableText = Record(LVIF_TEXT, 0, 0, nullptr, 16);
    unreadableText.pszText = TextField(unreadable);
    // Each case starts from a fresh list: rows "Alpha" and the Japanese one, none selected.
    const Case cases[] = {
        {"mask 8, state 2, stateMask 2 selects the row; the text area is written and ignored",
         Selection(1, LVIS_SELECTED, ignored.data(), 256), 0, false, true, L"Alpha"},
        {"cchTextMax 0 writes the record only: the caller's text is never read",
         Selection(0, LVIS_SELECTED, unreadable, 0), 0, true, false, L"Alpha"},
        {"state 0 with stateMask 2 leaves the row unselected", Selection(1, 0, ignored.data(), 256), 0, false, false,
         L"Alpha"},
        {"mask 1 with a Shift_JIS text renames the row", rename, 0, false, false, L"新しい名前"},
        {"a row past the end: 7", Selection(2, LVIS_SELECTED, ignored.data(), 256), 7, false, false, L"Alpha"},
        {"a caller's text that cannot be read: 5, nothing sent", unreadableText, 5, false, false, L"Alpha"},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        const OwnListView list({{L"Alpha", L"one"}, {kJapaneseRow, L"two"}});
        CHECK(remitem.Set(list.get(), &c.item) == c.result);
        CHECK(ListRowSelected(list.get(), 0) == c.row0Selected);
        CHECK(ListRowSelected(list.get(), 1) == c.row1Selected);
        CHECK(list.Text(0) == c.row0Text);
        CHECK(list.Text(1) == kJapaneseRow);
    }
    VirtualFree(unreadable, 0, MEM_RELEASE);
}

TEST_CASE("REMITEM against Wine's regedit.exe, a 64-bit process: its value list read in Shift_JIS and a row "
          "selected, nothing left behind in either process, and 2 for a process nobody may open") {
    const RemitemExports& remitem = Remitem();
    REQUIRE(GetACP() == 932);

    SUBCASE("its value list") {
        const Regedit regedit(false);
        Buffer text(kBufferBytes, kFill);
        RemoteListViewItem first = Record(LVIF_TEXT, 0, 0, &text, 256);
        CHECK(remitem.Get(regedit.list(), &first) == 0);
        CHECK(UpToNul(text) == Cp932(L"(既定)"));

        Buffer value(kBufferBytes, kFill);
        RemoteListViewItem second = Record(LVIF_TEXT, 1, 0, &value, 256);
        CHECK(remitem.Get(regedit.list(), &second) == 0);
        CHECK(UpToNul(value) == Cp932(Regedit::kValue));

        const RemoteListViewItem select = Selection(1, LVIS_SELECTED, value.data(), 256);
        CHECK(remitem.Set(regedit.list(), &select) == 0);
        CHECK(ListRowSelected(regedit.list(), 1));
        const RemoteListViewItem unselect = Selection(1, 0, value.data(), 0);
        CHECK(remitem.Set(regedit.list(), &unselect) == 0);
        CHECK_FALSE(ListRowSelected(regedit.list(), 1));

        Buffer past(kBufferBytes, kFill);
        RemoteListViewItem pastEnd = Record(LVIF_TEXT, 2, 0, &past, 256);
        CHECK(remitem.Get(regedit.list(), &pastEnd) == 6);
        CHECK(UpToNul(past) == std::string(kBufferBytes, kFill));
        const RemoteListViewItem selectPastEnd = Selection(2, LVIS_SELECTED, past.data(), 256);
        CHECK(remitem.Set(regedit.list(), &selectPastEnd) == 7);

        // 100 calls of every outcome, each with both blocks and a process
        // handle: committed private memory stays as it was in regedit and
        // here, and no handle stays open here.
        const SIZE_T regeditBefore = CommittedPrivate(regedit.process());
        const SIZE_T ownBefore = CommittedPrivate(GetCurrentProcess());
        const int handles = OpenHandles();
        int results[8] = {};
        const auto count = [&results](LONG result) { ++results[result >= 0 && result < 8 ? result : 1]; };
        for (int round = 0; round < 25; ++round) {
            count(remitem.Get(regedit.list(), &second));
            count(remitem.Set(regedit.list(), &select));
            count(remitem.Get(regedit.list(), &pastEnd));
            count(remitem.Set(regedit.list(), &selectPastEnd));
        }
        CHECK(results[0] == 50);
        CHECK(results[6] == 25);
        CHECK(results[7] == 25);
        CHECK(CommittedPrivate(regedit.process()) == regeditBefore);
        CHECK(CommittedPrivate(GetCurrentProcess()) == ownBefore);
        CHECK(OpenHandles() == handles);
        CHECK(regedit.Running());
    }

    SUBCASE("a regedit that nobody may open: 2, and the buffer unchanged") {
        const Regedit regedit(true);
        REQUIRE(OpenProcess(PROCESS_VM_READ, FALSE, regedit.processId()) == nullptr);
        Buffer text(kBufferBytes, kFill);
        RemoteListViewItem item = Record(LVIF_TEXT, 0, 0, &text, 256);
        CHECK(remitem.Get(regedit.list(), &item) == 2);
        const RemoteListViewItem select = Selection(1, LVIS_SELECTED, text.data(), 256);
        CHECK(remitem.Set(regedit.list(), &select) == 2);
        CHECK(UpToNul(text) == std::string(kBufferBytes, kFill));
        CHECK_FALSE(ListRowSelected(regedit.list(), 1));
    }
}

TEST_CASE("REMITEM on a list view whose thread stops answering: 6 or 7 within a few seconds, not a wait without "
          "end; the block of an item message left unanswered stays for the list view to handle it later") {
    const RemitemExports& remitem = Remitem();
    struct Case {
        const char* what;
        UINT message;  // where the list's thread stops answering
        bool set;
        LONG result;
    };
    const Case cases[] = {
        {"Get: the count sent first", LVM_GETITEMCOUNT, false, 6},
        {"Get: the item", LVM_GETITEMA, false, 6},
        {"Set: the count sent first", LVM_GETITEMCOUNT, true, 7},
        {"Set: the item", LVM_SETITEMA, true, 7},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        HWND list = nullptr;
        HangingThread thread(
            [&list] {
                auto own = std::make_shared<OwnListView>(std::vector<std::pair<std::wstring, std::wstring>>{
                    {L"Alpha", L"one"}});
                list = own->get();
                return HangingThread::Built{own, list};
            },
            c.message);
        Buffer text(kBufferBytes, kFill);
        RemoteListViewItem item =
            c.set ? Selection(0, LVIS_SELECTED, text.data(), 256) : Record(LVIF_TEXT, 0, 0, &text, 256);
        const SIZE_T before = CommittedPrivate(GetCurrentProcess());
        CHECK((c.set ? remitem.Set(list, &item) : remitem.Get(list, &item)) == c.result);
        CHECK(thread.Asleep());  // nothing waited for it
        CHECK(UpToNul(text) == std::string(kBufferBytes, kFill));
        thread.WakeAndSettle();
        // The item message, handled late, found its record where it was.
        const bool itemLeft = c.message != LVM_GETITEMCOUNT;
        if (itemLeft)
            CHECK(CommittedPrivate(GetCurrentProcess()) >= before + 4096);
        else
            CHECK(CommittedPrivate(GetCurrentProcess()) == before);
        if (c.set) CHECK(ListRowSelected(list, 0) == itemLeft);
    }
}
