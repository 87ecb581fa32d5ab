// Drives the program from outside in the end-to-end scenarios, as a person
// would: waits for its windows, answers its message boxes, presses its
// buttons and menu items, closes it. Texts are written to stdout in UTF-8.
//
//   dtdriver wait CLASS TITLE TIMEOUT_MS        a visible top-level window
//   dtdriver gone CLASS TITLE TIMEOUT_MS        until no such window is left
//   dtdriver answer TITLE TIMEOUT_MS            a message box: print its text, press OK
//   dtdriver command CLASS TITLE ID             post WM_COMMAND ID (menu item or button)
//   dtdriver close CLASS TITLE                  post WM_CLOSE
//   dtdriver items CLASS TITLE CONTROL_ID       print the rows of a list box
//   dtdriver text CLASS TITLE                   print the window's caption
//   dtdriver select CLASS TITLE CONTROL_ID ROW  select a list-box row, as a click would
//   dtdriver rect CLASS TITLE                   print the window's screen rectangle: x y width height
//   dtdriver key CLASS TITLE VK...              post each virtual key (e.g. 0x59) as WM_KEYDOWN/WM_KEYUP
//   dtdriver settext CLASS TITLE CONTROL_ID TEXT  set a control's text (an edit box), as typing would
// An empty TITLE matches any title. Exit code 0 on success, 1 on time-out.
//
// Another program's windows, by handle (printed in decimal by find):
//   dtdriver find CLASS TITLE [CLASS TITLE]...  follow a chain of windows, the first top level, each next
//                                               a direct child of the one before, found as FindWindowExA
//                                               finds it in the ANSI code page and then compared exactly
//                                               (an empty TITLE is a zero-length title); print the last handle
//   dtdriver children HWND                      print each direct child as CLASS<TAB>TITLE
//   dtdriver state HWND [WANT TIMEOUT_MS]       print "visible|hidden enabled|disabled normal|minimized|maximized";
//                                               with WANT, wait until it reads so
//   dtdriver post HWND MSG WPARAM LPARAM...     post each message of the triples, as given
//   dtdriver mark-disabled HWND                 set WS_DISABLED through SetWindowLongA, nothing else
//   dtdriver rows HWND                          print the first-column text of each row of a list view
//   dtdriver cells HWND                         print every column of each row of a list view, TAB between them
//   dtdriver pick HWND ROW                      select a list-view row (state and mask LVIS_SELECTED)
// The list-view verbs work on a list of a process of the driver's own width.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, w.data(), n);
    w.resize(w.size() ? w.size() - 1 : 0);
    return w;
}

void Print(const std::string& text) {
    DWORD written = 0;
    const std::string line = text + "\n";
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::wstring WindowText(HWND h) {
    wchar_t buffer[4096] = L"";
    GetWindowTextW(h, buffer, 4096);
    return buffer;
}

std::wstring ClassOf(HWND h) {
    wchar_t buffer[256] = L"";
    GetClassNameW(h, buffer, 256);
    return buffer;
}

struct Query {
    std::wstring className, title;
    HWND found = nullptr;
};

BOOL CALLBACK FindTop(HWND h, LPARAM p) {
    auto* q = reinterpret_cast<Query*>(p);
    if (!IsWindowVisible(h)) return TRUE;
    if (!q->className.empty() && ClassOf(h) != q->className) return TRUE;
    if (!q->title.empty() && WindowText(h) != q->title) return TRUE;
    q->found = h;
    return FALSE;
}

HWND Find(const std::wstring& className, const std::wstring& title) {
    Query q{className, title};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&q));
    return q.found;
}

HWND WaitFor(const std::wstring& className, const std::wstring& title, DWORD timeout) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND h = Find(className, title)) return h;
        if (GetTickCount() - start > timeout) return nullptr;
        Sleep(50);
    }
}

BOOL CALLBACK CollectStatic(HWND h, LPARAM p) {
    auto* text = reinterpret_cast<std::wstring*>(p);
    if (ClassOf(h) == L"Static") {
        const std::wstring t = WindowText(h);
        if (t.size() > text->size()) *text = t;
    }
    return TRUE;
}

int Usage() {
    Print("usage: dtdriver wait|gone|answer|command|close|items|text|select|rect|key|find|children|state|post|"
          "mark-disabled|rows|cells|pick|settext ...");
    return 2;
}

HWND HandleArg(const wchar_t* text) {
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(wcstoull(text, nullptr, 0)));
}

std::string HandleText(HWND h) { return std::to_string(reinterpret_cast<UINT_PTR>(h)); }

std::string Ansi(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(s.size() ? s.size() - 1 : 0);
    return s;
}

int FindChain(int argc, wchar_t** argv) {
    HWND parent = nullptr;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::wstring className = argv[i], title = argv[i + 1];
        // As the program searches: the ANSI call; it compares without regard to case, so check exactly after.
        HWND h = FindWindowExA(parent, nullptr, Ansi(className).c_str(), Ansi(title).c_str());
        const std::string step = "step " + std::to_string(i / 2) + " " + Utf8(className) + " \"" + Utf8(title) + "\"";
        if (!h) {
            Print("not found: " + step);
            return 1;
        }
        if (ClassOf(h) != className || WindowText(h) != title) {
            Print("not exact: " + step + " is " + Utf8(ClassOf(h)) + " \"" + Utf8(WindowText(h)) + "\"");
            return 1;
        }
        parent = h;
    }
    Print(HandleText(parent));
    return 0;
}

std::string StateOf(HWND h) {
    if (!IsWindow(h)) return "gone";
    std::string state = IsWindowVisible(h) ? "visible" : "hidden";
    state += IsWindowEnabled(h) ? " enabled" : " disabled";
    state += IsIconic(h) ? " minimized" : IsZoomed(h) ? " maximized" : " normal";
    return state;
}

// A block of memory in the process that owns a window, for list-view messages that carry pointers.
class RemoteBlock {
public:
    RemoteBlock(HWND owner, SIZE_T size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(owner, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBlock() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    bool ok() const { return address_ != nullptr; }
    char* at(SIZE_T offset) const { return static_cast<char*>(address_) + offset; }
    bool Write(SIZE_T offset, const void* data, SIZE_T size) const {
        return WriteProcessMemory(process_, at(offset), data, size, nullptr) != FALSE;
    }
    bool Read(SIZE_T offset, void* data, SIZE_T size) const {
        return ReadProcessMemory(process_, at(offset), data, size, nullptr) != FALSE;
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

// One line per row of a list view: its first column, or with allColumns
// every column of the header, TAB between them.
int ListRows(HWND list, bool allColumns) {
    constexpr int kChars = 512;
    RemoteBlock block(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    if (!IsWindow(list) || !block.ok()) return 1;
    const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const LRESULT columns = allColumns && header ? SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) : 1;
    for (LRESULT i = 0; i < count; ++i) {
        std::string line;
        for (LRESULT column = 0; column < columns; ++column) {
            LVITEMW item{};
            item.iSubItem = static_cast<int>(column);
            item.pszText = reinterpret_cast<wchar_t*>(block.at(sizeof(LVITEMW)));
            item.cchTextMax = kChars;
            const wchar_t none = 0;
            block.Write(sizeof(LVITEMW), &none, sizeof(none));
            if (!block.Write(0, &item, sizeof(item))) return 1;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(block.at(0)));
            wchar_t text[kChars] = L"";
            if (!block.Read(sizeof(LVITEMW), text, sizeof(text))) return 1;
            text[kChars - 1] = 0;
            if (column) line += '\t';
            line += Utf8(text);
        }
        Print(line);
    }
    return 0;
}

int PickRow(HWND list, int row) {
    RemoteBlock block(list, sizeof(LVITEMW));
    if (!IsWindow(list) || !block.ok()) return 1;
    LVITEMW item{};
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
    if (!block.Write(0, &item, sizeof(item))) return 1;
    return SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.at(0))) ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return Usage();
    const std::wstring verb = argv[1];
    auto arg = [&](int i) { return i < argc ? std::wstring(argv[i]) : std::wstring(); };
    if (verb == L"wait" && argc == 5) return WaitFor(arg(2), arg(3), _wtoi(argv[4])) ? 0 : 1;
    if (verb == L"gone" && argc == 5) {
        const DWORD start = GetTickCount();
        while (Find(arg(2), arg(3))) {
            if (GetTickCount() - start > static_cast<DWORD>(_wtoi(argv[4]))) return 1;
            Sleep(50);
        }
        return 0;
    }
    if (verb == L"answer" && argc == 4) {
        HWND box = WaitFor(L"#32770", arg(2), _wtoi(argv[3]));
        if (!box) return 1;
        Sleep(100);  // let the box finish its layout
        std::wstring text;
        EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&text));
        Print(Utf8(text));
        HWND ok = GetDlgItem(box, IDOK);
        if (ok) SendMessageW(ok, BM_CLICK, 0, 0);
        else PostMessageW(box, WM_COMMAND, IDOK, 0);
        return 0;
    }
    if (verb == L"command" && argc == 5) {
        HWND h = Find(arg(2), arg(3));
        if (!h) return 1;
        PostMessageW(h, WM_COMMAND, static_cast<WPARAM>(_wtoi(argv[4])), 0);
        return 0;
    }
    if (verb == L"close" && argc == 4) {
        HWND h = Find(arg(2), arg(3));
        if (!h) return 1;
        PostMessageW(h, WM_CLOSE, 0, 0);
        return 0;
    }
    if (verb == L"items" && argc == 5) {
        HWND h = Find(arg(2), arg(3));
        HWND list = h ? GetDlgItem(h, _wtoi(argv[4])) : nullptr;
        if (!list) return 1;
        const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            std::vector<wchar_t> buffer(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
            Print(Utf8(buffer.data()));
        }
        return 0;
    }
    if (verb == L"text" && argc == 4) {
        HWND h = Find(arg(2), arg(3));
        if (!h) return 1;
        Print(Utf8(WindowText(h)));
        return 0;
    }
    if (verb == L"select" && argc == 6) {
        HWND h = Find(arg(2), arg(3));
        const int id = _wtoi(argv[4]);
        HWND list = h ? GetDlgItem(h, id) : nullptr;
        if (!list) return 1;
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(_wtoi(argv[5])), 0);
        SendMessageW(h, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        return 0;
    }
    if (verb == L"rect" && argc == 4) {
        HWND h = Find(arg(2), arg(3));
        RECT r{};
        if (!h || !GetWindowRect(h, &r)) return 1;
        Print(std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
              std::to_string(r.bottom - r.top));
        return 0;
    }
    if (verb == L"key" && argc >= 5) {
        HWND h = Find(arg(2), arg(3));
        if (!h) return 1;
        // One press: repeat count 1 on the way down; the previous-state and transition bits on the way up.
        for (int i = 4; i < argc; ++i) {
            const WPARAM vk = static_cast<WPARAM>(wcstoul(argv[i], nullptr, 0));
            PostMessageW(h, WM_KEYDOWN, vk, 0x00000001);
            PostMessageW(h, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
        }
        return 0;
    }
    if (verb == L"settext" && argc == 6) {
        HWND h = Find(arg(2), arg(3));
        HWND control = h ? GetDlgItem(h, _wtoi(argv[4])) : nullptr;
        if (!control) return 1;
        return SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[5])) ? 0 : 1;
    }
    if (verb == L"find" && argc >= 4 && argc % 2 == 0) return FindChain(argc, argv);
    if (verb == L"children" && argc == 3) {
        HWND h = HandleArg(argv[2]);
        if (!IsWindow(h)) return 1;
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) Print(Utf8(ClassOf(c) + L"\t" + WindowText(c)));
        return 0;
    }
    if (verb == L"state" && (argc == 3 || argc == 5)) {
        HWND h = HandleArg(argv[2]);
        if (argc == 3) {
            Print(StateOf(h));
            return IsWindow(h) ? 0 : 1;
        }
        const std::string want = Utf8(arg(3));
        const DWORD start = GetTickCount();
        while (StateOf(h) != want) {
            if (GetTickCount() - start > static_cast<DWORD>(_wtoi(argv[4]))) {
                Print(StateOf(h));
                return 1;
            }
            Sleep(20);
        }
        return 0;
    }
    if (verb == L"post" && argc >= 6 && (argc - 3) % 3 == 0) {
        HWND h = HandleArg(argv[2]);
        for (int i = 3; i < argc; i += 3) {
            if (!PostMessageW(h, static_cast<UINT>(wcstoul(argv[i], nullptr, 0)), static_cast<WPARAM>(wcstoull(argv[i + 1], nullptr, 0)),
                              static_cast<LPARAM>(wcstoull(argv[i + 2], nullptr, 0))))
                return 1;
        }
        return 0;
    }
    if (verb == L"mark-disabled" && argc == 3) {
        HWND h = HandleArg(argv[2]);
        if (!IsWindow(h)) return 1;
        SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | WS_DISABLED);
        return 0;
    }
    if (verb == L"rows" && argc == 3) return ListRows(HandleArg(argv[2]), false);
    if (verb == L"cells" && argc == 3) return ListRows(HandleArg(argv[2]), true);
    if (verb == L"pick" && argc == 4) return PickRow(HandleArg(argv[2]), _wtoi(argv[3]));
    (void)Wide;
    return Usage();
}
