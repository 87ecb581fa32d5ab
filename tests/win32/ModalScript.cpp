#include "ModalScript.h"

#include "platform/TextConv.h"

namespace dttest {

namespace {

BOOL CALLBACK CloseShown(HWND hwnd, LPARAM) {
    if (IsWindowVisible(hwnd)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
}

struct ShownOfClass {
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK FindShownOfClass(HWND hwnd, LPARAM param) {
    auto& search = *reinterpret_cast<ShownOfClass*>(param);
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, 64);
    if (!IsWindowVisible(hwnd) || lstrcmpW(name, search.className) != 0) return TRUE;
    search.found = hwnd;
    return FALSE;
}

}  // namespace

ModalScript::ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 10, Tick);
}

ModalScript::~ModalScript() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalScript* self = current_;
    if (!self || self->busy_ || self->next_ == self->steps_.size()) return;
    self->busy_ = true;
    try {
        if (self->steps_[self->next_]()) {
            ++self->next_;
            self->tries_ = 0;
        } else if (++self->tries_ > 1000) {
            self->GiveUp();
        }
    } catch (...) {
        self->GiveUp();
    }
    self->busy_ = false;
}

void ModalScript::GiveUp() {
    gaveUp_ = true;
    next_ = steps_.size();
    EnumThreadWindows(GetCurrentThreadId(), CloseShown, 0);
}

HWND FindShown(const wchar_t* className, const std::string& title) {
    HWND hwnd = FindWindowW(className, dt::Widen(title).c_str());
    return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

HWND FindShown(const wchar_t* className) {
    ShownOfClass search{className};
    EnumThreadWindows(GetCurrentThreadId(), FindShownOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PostClick(HWND window, int id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

ModalScript::Step ActIn(const wchar_t* className, const std::string& title, std::function<void(HWND)> action) {
    return [className, title, action = std::move(action)] {
        HWND window = FindShown(className, title);
        if (!window) return false;
        action(window);
        return true;
    };
}

ModalScript::Step ClickIn(const wchar_t* className, const std::string& title, int id) {
    return ActIn(className, title, [id](HWND window) { PostClick(window, id); });
}

}  // namespace dttest
