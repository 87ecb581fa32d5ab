#include "app/frmCountdown.h"

#include <vector>

#include "app/FinishCountdownRules.h"
#include "platform/DisplayMetrics.h"
#include "platform/ScreenPlacement.h"

namespace dt {

namespace {

constexpr UINT_PTR kTimerId = 1;

// Designed places and sizes, in twips, in tab order: 中止 first, so that it
// has the focus when the window comes up. The message is laid out with its
// longest text (the longest action, the most seconds), so that the form
// grows for it where the font is larger.
const ControlSpec kControls[] = {
    {frmCountdown::IdLblMessage, L"STATIC", "シャットダウンまであと 3600 秒", SS_LEFTNOWORDWRAP, 0,
     {240, 180, 3600, 255}},
    {IDCANCEL, L"BUTTON", "中止(&C)", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, {240, 600, 1695, 375}},
    {frmCountdown::IdCmdNow, L"BUTTON", "今すぐ実行(&N)", BS_PUSHBUTTON | WS_TABSTOP, 0, {2145, 600, 1695, 375}},
};
const FormDesign kDesign{"", 4080, 1200, kControls};

}  // namespace

frmCountdown::~frmCountdown() {
    StopTimer();
    Destroy();
}

bool frmCountdown::Load(HWND owner, const std::string& action, int32_t seconds) {
    if (!CreateForm(owner, kDesign)) return false;
    action_ = action;
    total_ = seconds;
    // Its own taskbar button, where the title counts down; above the other
    // programs' windows, so that someone at the machine sees it.
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, GetWindowLongPtrW(Handle(), GWL_EXSTYLE) | WS_EX_APPWINDOW);
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CentreOnMonitor(owner);
    ShowSeconds(seconds);
    return true;
}

// In the middle of the owner's monitor rather than over the owner: the main
// window may be minimised through the night (its place is then its
// restored one).
void frmCountdown::CentreOnMonitor(HWND owner) {
    RECT around{};
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (owner && IsIconic(owner) && GetWindowPlacement(owner, &placement))
        around = placement.rcNormalPosition;
    else if (!owner || !GetWindowRect(owner, &around))
        GetWindowRect(Handle(), &around);
    const std::vector<ScreenArea> areas = Display().WorkAreas();
    const ScreenArea& work = AreaOf({around.left, around.top, around.right - around.left, around.bottom - around.top}, areas);
    RECT self{};
    GetWindowRect(Handle(), &self);
    int32_t x = 0, y = 0;
    dt::CentreOnOwner({work.Left, work.Top, work.Right - work.Left, work.Bottom - work.Top}, self.right - self.left,
                  self.bottom - self.top, areas, x, y);
    SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool frmCountdown::Run() {
    goOn_ = false;
    start_ = GetTickCount();
    ShowSeconds(total_);
    timer_ = SetTimer(Handle(), kTimerId, 1000, nullptr);
    // Without a timer the window would wait for ever: an unattended night
    // must still end.
    if (!timer_) return true;
    ShowModal();
    StopTimer();
    return goOn_;
}

void frmCountdown::StopTimer() {
    if (timer_ && Handle()) KillTimer(Handle(), kTimerId);
    timer_ = 0;
}

void frmCountdown::Tick() {
    const int32_t left = CountdownSecondsLeft(total_, GetTickCount() - start_);
    if (left <= 0) return GoOn();
    if (left != shown_) ShowSeconds(left);
}

void frmCountdown::ShowSeconds(int32_t seconds) {
    shown_ = seconds;
    const std::string title = CountdownTitle(action_, seconds);
    SetWindowTextUtf8(Handle(), title);
    SetWindowTextUtf8(Control(IdLblMessage), title);
}

void frmCountdown::GoOn() {
    goOn_ = true;
    StopTimer();
    EndModal();
}

void frmCountdown::OnControl(int id, int code) {
    if (id == IdCmdNow && code == BN_CLICKED) GoOn();
}

bool frmCountdown::PreTranslateMessage(MSG& msg) {
    // A letter typed without Alt is nobody's choice here: only Alt+N brings
    // the end at once.
    if (msg.message == WM_CHAR) return true;
    return ModalForm::PreTranslateMessage(msg);
}

LRESULT frmCountdown::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == kTimerId) Tick();
        return 0;
    case DM_GETDEFID:  // Enter stops
        return MAKELRESULT(IDCANCEL, DC_HASDEFID);
    }
    return ModalForm::OnMessage(msg, wParam, lParam);
}

bool ShowFinishCountdown(HWND owner, const std::string& action, int32_t seconds) {
    if (seconds <= 0) return true;
    frmCountdown countdown;
    if (!countdown.Load(owner, action, seconds)) return true;  // no window: as if none were asked for
    return countdown.Run();
}

}  // namespace dt
