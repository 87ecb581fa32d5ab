// Stand-in for CHKDSK.EXE. The program looks for its console by the class
// "ConsoleWindowClass" and a title holding "CHKDSK.EXE", and answers its
// yes/no question by posting Y or N followed by Enter. Wine gives console
// programs windows of another class, so this GUI program shows such a window
// itself, titled with its own full path.
//
// Environment: DT_CHKDSK_ASK (1, the default: ask and wait for the answer;
// 0: only work and end), DT_CHKDSK_NO_ANSWER_SECONDS (60: give up waiting,
// so that a test never hangs here), and those of Journal.h.
// Journal: "cmdline=...", "ask", each key taken ("key Y", "key N",
// "key ENTER", others as "key 0x41"), "answer Y" or "answer N" or
// "no answer", and "end".
#include "Journal.h"

#include <cwchar>

namespace {

enum class Stage { Working, Asking, Finishing };

constexpr UINT_PTR kEndTimer = 1;
constexpr UINT_PTR kNoAnswerTimer = 2;

Stage g_stage = Stage::Working;
WPARAM g_pendingKey = 0;  // Y or N typed, waiting for Enter
std::wstring g_screen;    // what the window shows: the journal lines so far

void Record(HWND window, const std::wstring& event) {
    standin::Journal(event);
    g_screen += event + L"\r\n";
    if (window) InvalidateRect(window, nullptr, TRUE);
}

std::wstring KeyName(WPARAM key) {
    if (key == 'Y') return L"Y";
    if (key == 'N') return L"N";
    if (key == VK_RETURN) return L"ENTER";
    wchar_t hex[16];
    std::swprintf(hex, 16, L"0x%02X", static_cast<unsigned>(key));
    return hex;
}

// The work after the question (or without one): DT_STANDIN_SECONDS, then the end.
void WorkThenEnd(HWND window) {
    g_stage = Stage::Finishing;
    KillTimer(window, kNoAnswerTimer);
    const DWORD ms = standin::WorkMilliseconds();
    if (ms == 0) DestroyWindow(window);
    else SetTimer(window, kEndTimer, ms, nullptr);
}

void OnKey(HWND window, WPARAM key) {
    Record(window, L"key " + KeyName(key));
    if (g_stage != Stage::Asking) return;
    if (key == 'Y' || key == 'N') {
        g_pendingKey = key;
    } else if (key == VK_RETURN && g_pendingKey) {
        Record(window, L"answer " + KeyName(g_pendingKey));
        WorkThenEnd(window);
    }
}

LRESULT CALLBACK ConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        OnKey(window, wParam);
        return 0;
    case WM_TIMER:
        if (wParam == kNoAnswerTimer && g_stage == Stage::Asking) Record(window, L"no answer");
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT r;
        GetClientRect(window, &r);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(192, 192, 192));
        DrawTextW(dc, g_screen.c_str(), -1, &r, DT_LEFT | DT_TOP);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    Record(nullptr, L"cmdline=" + std::wstring(GetCommandLineW()));

    WNDCLASSW wc{};
    wc.lpfnWndProc = ConsoleProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"ConsoleWindowClass";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, standin::OwnPath().c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 640, 320, nullptr, nullptr, instance, nullptr);
    if (!window) return standin::ExitCode();
    ShowWindow(window, show);

    if (standin::EnvNumber(L"DT_CHKDSK_ASK", 1) != 0) {
        g_stage = Stage::Asking;
        Record(window, L"ask");
        const int giveUp = standin::EnvNumber(L"DT_CHKDSK_NO_ANSWER_SECONDS", 60);
        SetTimer(window, kNoAnswerTimer, static_cast<UINT>(giveUp > 0 ? giveUp : 1) * 1000, nullptr);
    } else {
        WorkThenEnd(window);
    }

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    standin::Journal(L"end");
    return standin::ExitCode();
}
