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
// An empty TITLE matches any title. Exit code 0 on success, 1 on time-out.
#include <windows.h>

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
    Print("usage: dtdriver wait|gone|answer|command|close|items|text|select|rect|key ...");
    return 2;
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
    (void)Wide;
    return Usage();
}
