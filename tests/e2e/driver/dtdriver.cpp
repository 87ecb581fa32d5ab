// Drives the program from outside in the end-to-end scenarios, as a person
// would: waits for its windows, answers its message boxes, presses its
// buttons and menu items, closes it. Texts are written to stdout in UTF-8.
// Its verbs, their arguments and exit codes: the table kVerbs below, which
// is also what `dtdriver` without arguments prints.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>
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

std::string Ansi(const std::wstring& w) {
    const int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(s.size() ? s.size() - 1 : 0);
    return s;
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

// A control's text as the control itself keeps it (an edit box's typed
// text): GetWindowText of another process's window gives only its caption.
std::wstring ControlText(HWND control) {
    std::vector<wchar_t> buffer(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    SendMessageW(control, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return buffer.data();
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

std::string HandleText(HWND h) { return std::to_string(reinterpret_cast<UINT_PTR>(h)); }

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

// The arguments after the verb.
class Args {
public:
    Args(int count, wchar_t** values) : count_(count), values_(values) {}
    int Count() const { return count_; }
    std::wstring Text(int i) const { return values_[i]; }
    const wchar_t* Raw(int i) const { return values_[i]; }
    int Int(int i) const { return _wtoi(values_[i]); }
    DWORD Ms(int i) const { return static_cast<DWORD>(_wtoi(values_[i])); }
    HWND Handle(int i) const { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(wcstoull(values_[i], nullptr, 0))); }
    // A top-level window by the class and title at i and i + 1, and its control of the id at i + 2.
    HWND Control(int i) const {
        HWND h = Find(Text(i), Text(i + 1));
        return h ? GetDlgItem(h, Int(i + 2)) : nullptr;
    }

private:
    int count_;
    wchar_t** values_;
};

// --- the verbs, in the order of kVerbs ---

int Wait(const Args& a) { return WaitFor(a.Text(0), a.Text(1), a.Ms(2)) ? 0 : 1; }

int Gone(const Args& a) {
    const DWORD start = GetTickCount();
    while (Find(a.Text(0), a.Text(1))) {
        if (GetTickCount() - start > a.Ms(2)) return 1;
        Sleep(50);
    }
    return 0;
}

int Answer(const Args& a) {
    HWND box = WaitFor(L"#32770", a.Text(0), a.Ms(1));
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

int Command(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    if (!h) return 1;
    PostMessageW(h, WM_COMMAND, static_cast<WPARAM>(a.Int(2)), 0);
    return 0;
}

// A message sent to a window is handled only when its thread reads its
// messages: the answer says that thread is back in a message loop.
int Sync(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    if (!h) return 1;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(a.Ms(2)), &result) ? 0 : 1;
}

int Close(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    if (!h) return 1;
    PostMessageW(h, WM_CLOSE, 0, 0);
    return 0;
}

int Pid(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    DWORD id = 0;
    if (!h || !GetWindowThreadProcessId(h, &id)) return 1;
    Print(std::to_string(id));
    return 0;
}

// As a user's task manager ends a program: at once, nothing asked.
int Kill(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    DWORD id = 0;
    if (!h || !GetWindowThreadProcessId(h, &id)) return 1;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    if (!process) return 1;
    const bool ended = TerminateProcess(process, 1) && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended ? 0 : 1;
}

int Items(const Args& a) {
    HWND list = a.Control(0);
    if (!list) return 1;
    const LRESULT n = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::vector<wchar_t> buffer(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        Print(Utf8(buffer.data()));
    }
    return 0;
}

int Text(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    if (!h) return 1;
    Print(Utf8(WindowText(h)));
    return 0;
}

int Select(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    const int id = a.Int(2);
    HWND list = h ? GetDlgItem(h, id) : nullptr;
    if (!list) return 1;
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(a.Int(3)), 0);
    SendMessageW(h, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    return 0;
}

int Rect(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    RECT r{};
    if (!h || !GetWindowRect(h, &r)) return 1;
    Print(std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + " " +
          std::to_string(r.bottom - r.top));
    return 0;
}

int Key(const Args& a) {
    HWND h = Find(a.Text(0), a.Text(1));
    if (!h) return 1;
    // One press: repeat count 1 on the way down; the previous-state and transition bits on the way up.
    for (int i = 2; i < a.Count(); ++i) {
        const WPARAM vk = static_cast<WPARAM>(wcstoul(a.Raw(i), nullptr, 0));
        PostMessageW(h, WM_KEYDOWN, vk, 0x00000001);
        PostMessageW(h, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    }
    return 0;
}

int SetText(const Args& a) {
    HWND control = a.Control(0);
    if (!control) return 1;
    return SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(a.Raw(3))) ? 0 : 1;
}

// The click's handling has ended (the driver's thread gets this while it pumps).
void CALLBACK ClickHandled(HWND, UINT, ULONG_PTR handled, LRESULT) { *reinterpret_cast<bool*>(handled) = true; }

// Waits until the click has been handled, so that what the script reads next
// already shows it; but not through a modal window the click opens (its owner
// is disabled meanwhile), nor for longer than a few seconds.
int Click(const Args& a) {
    HWND window = Find(a.Text(0), a.Text(1));
    HWND control = window ? GetDlgItem(window, a.Int(2)) : nullptr;
    if (!control) return 1;
    // The mouse does not reach a disabled control, nor any control of a window behind a modal one.
    if (!IsWindowEnabled(control) || !IsWindowEnabled(window)) {
        Print("disabled");
        return 1;
    }
    bool handled = false;
    if (!SendMessageCallbackW(control, BM_CLICK, 0, 0, ClickHandled, reinterpret_cast<ULONG_PTR>(&handled))) return 1;
    const DWORD start = GetTickCount();
    while (!handled && IsWindow(window) && IsWindowEnabled(window) && GetTickCount() - start < 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    return 0;
}

int Checked(const Args& a) {
    HWND control = a.Control(0);
    if (!control) return 1;
    Print(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0");
    return 0;
}

int CtlText(const Args& a) {
    HWND control = a.Control(0);
    if (!control) return 1;
    Print(Utf8(ControlText(control)));
    return 0;
}

int FindChain(const Args& a) {
    HWND parent = nullptr;
    for (int i = 0; i + 1 < a.Count(); i += 2) {
        const std::wstring className = a.Text(i), title = a.Text(i + 1);
        // As the program searches: the ANSI call; it compares without regard to case, so check exactly after.
        HWND h = FindWindowExA(parent, nullptr, Ansi(className).c_str(), Ansi(title).c_str());
        const std::string step = "step " + std::to_string(i / 2 + 1) + " " + Utf8(className) + " \"" + Utf8(title) + "\"";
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

int Children(const Args& a) {
    HWND h = a.Handle(0);
    if (!IsWindow(h)) return 1;
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) Print(Utf8(ClassOf(c) + L"\t" + WindowText(c)));
    return 0;
}

int State(const Args& a) {
    HWND h = a.Handle(0);
    if (a.Count() == 1) {
        Print(StateOf(h));
        return IsWindow(h) ? 0 : 1;
    }
    const std::string want = Utf8(a.Text(1));
    const DWORD start = GetTickCount();
    while (StateOf(h) != want) {
        if (GetTickCount() - start > a.Ms(2)) {
            Print(StateOf(h));
            return 1;
        }
        Sleep(20);
    }
    return 0;
}

int Post(const Args& a) {
    HWND h = a.Handle(0);
    for (int i = 1; i < a.Count(); i += 3) {
        if (!PostMessageW(h, static_cast<UINT>(wcstoul(a.Raw(i), nullptr, 0)),
                          static_cast<WPARAM>(wcstoull(a.Raw(i + 1), nullptr, 0)),
                          static_cast<LPARAM>(wcstoull(a.Raw(i + 2), nullptr, 0))))
            return 1;
    }
    return 0;
}

int MarkDisabled(const Args& a) {
    HWND h = a.Handle(0);
    if (!IsWindow(h)) return 1;
    SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | WS_DISABLED);
    return 0;
}

int Rows(const Args& a) { return ListRows(a.Handle(0), false); }
int Cells(const Args& a) { return ListRows(a.Handle(0), true); }

int Pick(const Args& a) {
    HWND list = a.Handle(0);
    RemoteBlock block(list, sizeof(LVITEMW));
    if (!IsWindow(list) || !block.ok()) return 1;
    LVITEMW item{};
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
    if (!block.Write(0, &item, sizeof(item))) return 1;
    return SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(a.Int(1)), reinterpret_cast<LPARAM>(block.at(0)))
               ? 0
               : 1;
}

constexpr int kNoLimit = 1 << 20;

struct Verb {
    const wchar_t* name;
    // The argument counts it takes: least, least + step, ... up to most.
    int least, most, step;
    const char* arguments;
    const char* does;  // '\n' before each further line
    int (*run)(const Args&);

    bool Takes(int count) const { return count >= least && count <= most && (count - least) % step == 0; }
};

const Verb kVerbs[] = {
    {L"wait", 3, 3, 1, "CLASS TITLE TIMEOUT_MS", "a visible top-level window", Wait},
    {L"gone", 3, 3, 1, "CLASS TITLE TIMEOUT_MS", "until no such window is left", Gone},
    {L"answer", 2, 2, 1, "TITLE TIMEOUT_MS", "a message box: print its text, press OK", Answer},
    {L"command", 3, 3, 1, "CLASS TITLE ID", "post WM_COMMAND ID (menu item or button)", Command},
    {L"close", 2, 2, 1, "CLASS TITLE", "post WM_CLOSE", Close},
    {L"pid", 2, 2, 1, "CLASS TITLE", "print the id of the window's process", Pid},
    {L"kill", 2, 2, 1, "CLASS TITLE", "end the window's process at once (TerminateProcess)", Kill},
    {L"sync", 3, 3, 1, "CLASS TITLE TIMEOUT_MS",
     "send WM_NULL and wait for the answer: the window's thread is reading its messages", Sync},
    {L"items", 3, 3, 1, "CLASS TITLE CONTROL_ID", "print the rows of a list box", Items},
    {L"text", 2, 2, 1, "CLASS TITLE", "print the window's caption", Text},
    {L"select", 4, 4, 1, "CLASS TITLE CONTROL_ID ROW", "select a list-box row, as a click would", Select},
    {L"rect", 2, 2, 1, "CLASS TITLE", "print the window's screen rectangle: x y width height", Rect},
    {L"key", 3, kNoLimit, 1, "CLASS TITLE VK...", "post each virtual key (e.g. 0x59) as WM_KEYDOWN/WM_KEYUP", Key},
    {L"settext", 4, 4, 1, "CLASS TITLE CONTROL_ID TEXT", "set a control's text (an edit box), as typing would",
     SetText},
    {L"click", 3, 3, 1, "CLASS TITLE CONTROL_ID",
     "click a button control (BM_CLICK), as the mouse would; wait until it is handled or\n"
     "a modal window it opens is shown; 1 when the control or its window is disabled",
     Click},
    {L"checked", 3, 3, 1, "CLASS TITLE CONTROL_ID", "print 1 when the button control is checked, else 0", Checked},
    {L"ctltext", 3, 3, 1, "CLASS TITLE CONTROL_ID", "print a control's text", CtlText},
    {L"find", 2, kNoLimit, 2, "CLASS TITLE [CLASS TITLE]...",
     "follow a chain of windows, the first top level, each next a direct child of the one\n"
     "before, found as FindWindowExA finds it in the ANSI code page and then compared exactly\n"
     "(an empty TITLE is a zero-length title); print the last handle",
     FindChain},
    {L"children", 1, 1, 1, "HWND", "print each direct child as CLASS<TAB>TITLE", Children},
    {L"state", 1, 3, 2, "HWND [WANT TIMEOUT_MS]",
     "print \"visible|hidden enabled|disabled normal|minimized|maximized\" (\"gone\": exit 1);\n"
     "with WANT, wait until it reads so",
     State},
    {L"post", 4, kNoLimit, 3, "HWND MSG WPARAM LPARAM...", "post each message of the triples, as given", Post},
    {L"mark-disabled", 1, 1, 1, "HWND", "set WS_DISABLED through SetWindowLongA, nothing else", MarkDisabled},
    {L"rows", 1, 1, 1, "HWND", "print the first-column text of each row of a list view", Rows},
    {L"cells", 1, 1, 1, "HWND", "print every column of each row of a list view, TAB between them", Cells},
    {L"pick", 2, 2, 1, "HWND ROW", "select a list-view row (state and mask LVIS_SELECTED)", Pick},
};

const char kNotes[] =
    "CLASS TITLE (but find's) name a visible top-level window; an empty TITLE matches any title.\n"
    "A CONTROL_ID is a child of that window. HWND is a handle as find prints it (decimal).\n"
    "The list-view verbs work on a list of a process of the driver's own width.\n"
    "Exit code: 0 done, 1 not found, timed out or refused, 2 this usage.";

int Usage() {
    std::string text = "usage: dtdriver VERB ARGUMENTS...\n";
    for (const Verb& verb : kVerbs) {
        std::string head = "  " + Utf8(verb.name) + " " + verb.arguments;
        const std::string pad(40, ' ');
        head += head.size() < pad.size() ? pad.substr(head.size()) : "\n" + pad;
        std::string does = verb.does;
        for (size_t at = 0; (at = does.find('\n', at)) != std::string::npos; at += pad.size() + 1)
            does.insert(at + 1, pad);
        text += head + does + "\n";
    }
    Print(text + kNotes);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Asked for by drive.sh: a mark that the driver got as far as running, so
    // that a Wine client that never started can be told from a verb that failed.
    if (GetEnvironmentVariableW(L"DT_DRIVER_MARK", nullptr, 0) != 0) {
        static const char kMark[] = "dtdriver: running\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMark, sizeof kMark - 1, &written, nullptr);
    }
    if (argc < 2) return Usage();
    const Args args(argc - 2, argv + 2);
    for (const Verb& verb : kVerbs)
        if (wcscmp(verb.name, argv[1]) == 0 && verb.Takes(args.Count())) return verb.run(args);
    return Usage();
}
