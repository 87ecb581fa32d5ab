#include "HangingThread.h"

#include <doctest/doctest.h>

namespace dttest {

namespace {

constexpr UINT kHangNow = WM_APP + 1;
constexpr DWORD kLongestSleepMs = 20000;
const wchar_t kSelfProperty[] = L"DusktenderTestHangingThread";

}  // namespace

HangingThread::HangingThread(std::function<Built()> build, UINT message, int at)
    : build_(std::move(build)),
      message_(message),
      at_(at),
      ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      wake_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_.reset(CreateThread(nullptr, 0, Main, this, 0, &threadId_));
    REQUIRE(thread_);
    REQUIRE(WaitForSingleObject(ready_.get(), 10000) == WAIT_OBJECT_0);
    REQUIRE(watched_ != nullptr);
}

HangingThread::~HangingThread() {
    SetEvent(wake_.get());
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_.get(), kLongestSleepMs + 10000);
}

void HangingThread::HangNow() {
    PostThreadMessageW(threadId_, kHangNow, 0, 0);
    while (!asleep_) Sleep(10);
}

void HangingThread::WakeAndSettle() {
    SetEvent(wake_.get());
    while (asleep_) Sleep(10);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(watched_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

DWORD WINAPI HangingThread::Main(LPVOID parameter) {
    auto* self = static_cast<HangingThread*>(parameter);
    Built built = self->build_();
    self->watched_ = built.Watched;
    if (self->watched_) {
        SetPropW(self->watched_, kSelfProperty, self);
        self->watchedProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(self->watched_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchedProc)));
    }
    SetEvent(self->ready_.get());
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == kHangNow) self->Hang();
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (IsWindow(self->watched_)) {
        SetWindowLongPtrW(self->watched_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->watchedProc_));
        RemovePropW(self->watched_, kSelfProperty);
    }
    built.Owner.reset();  // its windows go on this thread
    return 0;
}

LRESULT CALLBACK HangingThread::WatchedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<HangingThread*>(GetPropW(window, kSelfProperty));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    if (self->message_ && message == self->message_ && InSendMessage() && ++self->seen_ == self->at_) self->Hang();
    return CallWindowProcW(self->watchedProc_, window, message, wParam, lParam);
}

void HangingThread::Hang() {
    ++hangs_;
    asleep_ = true;
    WaitForSingleObject(wake_.get(), kLongestSleepMs);
    asleep_ = false;
}

}  // namespace dttest
