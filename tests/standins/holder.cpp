// Stand-in for another program of the session whose window holds the
// session's end: a document not saved (DT_HOLDER=refuse answers FALSE to
// WM_QUERYENDSESSION) or a program that stopped answering (DT_HOLDER=hang:
// its window's thread sleeps once the window is shown). Its window is titled
// DT_HOLDER_TITLE (default "保存されていない文書"). Journal: "shown",
// "queryendsession", "endsession=<0|1>", "end".
#include "Journal.h"

namespace {

bool g_refuse = false;

LRESULT CALLBACK HolderProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_QUERYENDSESSION:
        standin::Journal(L"queryendsession");
        return g_refuse ? FALSE : TRUE;
    case WM_ENDSESSION:
        standin::Journal(L"endsession=" + std::to_wstring(wParam ? 1 : 0));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::wstring mode = standin::Env(L"DT_HOLDER");
    std::wstring title = standin::Env(L"DT_HOLDER_TITLE");
    if (title.empty()) title = L"保存されていない文書";
    g_refuse = mode == L"refuse";

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HolderProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"DusktenderTestHolder";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 40, 40, 320, 160,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    standin::Journal(L"shown");
    if (mode == L"hang") Sleep(INFINITE);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    standin::Journal(L"end");
    return 0;
}
