#include "WindowWatch.h"

#include <algorithm>

#include "platform/TextConv.h"

namespace dtcheck {

namespace {

constexpr wchar_t kOwnerClass[] = L"DtPlugCheckOwner";

struct ShownSearch {
    HWND except;
    DWORD process;
    std::vector<std::string> titles;
};

BOOL CALLBACK CollectShown(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<ShownSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (window == search.except || process != search.process || !IsWindowVisible(window)) return TRUE;
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    search.titles.push_back(dt::Narrow(title));
    return TRUE;
}

}  // namespace

OwnerWindow::OwnerWindow(const std::string& title) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kOwnerClass;
    RegisterClassW(&windowClass);  // already registered is no error
    window_ = CreateWindowExW(0, kOwnerClass, dt::Widen(title).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CW_USEDEFAULT, CW_USEDEFAULT, 480, 160, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
}

OwnerWindow::~OwnerWindow() {
    if (window_) DestroyWindow(window_);
}

std::vector<std::string> ShownWindows(HWND except, DWORD process) {
    ShownSearch search{except, process, {}};
    EnumWindows(CollectShown, reinterpret_cast<LPARAM>(&search));
    return search.titles;
}

WindowWatch::WindowWatch(HWND except, DWORD process, std::function<void(const std::string&)> onNew)
    : except_(except), process_(process), onNew_(std::move(onNew)) {
    current_ = this;
    timer_.Start(200, Tick);
}

WindowWatch::~WindowWatch() {
    timer_.Stop();
    current_ = nullptr;
}

void CALLBACK WindowWatch::Tick(HWND, UINT, UINT_PTR, DWORD) {
    WindowWatch* self = current_;
    if (!self) return;
    try {
        for (const std::string& title : ShownWindows(self->except_, self->process_))
            if (std::find(self->seen_.begin(), self->seen_.end(), title) == self->seen_.end()) {
                self->seen_.push_back(title);
                if (self->onNew_) self->onNew_(title);
            }
    } catch (...) {
        // Out of memory while noting a title: the note is lost, not the check.
    }
}

}  // namespace dtcheck
