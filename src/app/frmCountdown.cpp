#include "app/frmCountdown.h"

#include <algorithm>
#include <vector>

#include <commctrl.h>

#include "app/FinishCountdownRules.h"
#include "core/SystemActions.h"
#include "platform/DisplayMetrics.h"
#include "platform/ScreenPlacement.h"

namespace dt {

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr UINT kShownMessage = WM_APP + 1;

// Designed places and sizes, in twips, in tab order: the stop button
// first, so that it has the focus when the window comes up. The texts are
// laid out with their longest forms (the longest action, the most
// seconds), so that the form grows for them where the font is larger. The
// seconds get a large bold font of their own (DressForDpi).
const ControlSpec kControls[] = {
    {frmCountdown::IdImgIcon, L"STATIC", "", SS_ICON | SS_CENTERIMAGE, 0, {240, 240, 480, 480}},
    {frmCountdown::IdLblMessage, L"STATIC", "すべてのタスクが終わりました。3600 秒後にシャットダウンします。",
     SS_LEFT | SS_NOPREFIX, 0, {900, 240, 4860, 480}},
    {frmCountdown::IdLblSeconds, L"STATIC", "", SS_CENTER | SS_NOPREFIX, 0, {240, 840, 5520, 720}},
    {frmCountdown::IdPrgLeft, PROGRESS_CLASSW, "", PBS_SMOOTH, 0, {240, 1680, 5520, 240}},
    {IDCANCEL, L"BUTTON", "シャットダウンしない(&C)", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0,
     {240, 2100, 2640, 375}},
    {frmCountdown::IdCmdNow, L"BUTTON", "今すぐシャットダウン(&N)", BS_PUSHBUTTON | WS_TABSTOP, 0,
     {3120, 2100, 2640, 375}},
};
const FormDesign kDesign{"", 6000, 2715, kControls};

// The seconds' font: bold, two and a half times the message font's height.
constexpr int kSecondsScalePercent = 250;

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
    SetWindowTextUtf8(Control(IDCANCEL), CountdownStopCaption(action));
    SetWindowTextUtf8(Control(IdCmdNow), CountdownNowCaption(action));
    SendMessageW(Control(IdPrgLeft), PBM_SETRANGE32, 0, seconds);
    DressForDpi();
    CentreOnMonitor(owner);
    ShowSeconds(seconds);
    return true;
}

// The icon at the size the layout gives it, and the seconds' large font:
// both made for the window's DPI, again when it changes.
void frmCountdown::DressForDpi() {
    RECT iconPlace{};
    GetClientRect(Control(IdImgIcon), &iconPlace);
    const int side = std::min<int>(iconPlace.right, iconPlace.bottom);
    icon_.reset(static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(32515), IMAGE_ICON, side, side, 0)));  // OIC_WARNING
    SendMessageW(Control(IdImgIcon), STM_SETICON, reinterpret_cast<WPARAM>(icon_.get()), 0);
    LOGFONTW font{};
    if (GetObjectW(Layout().Font(), sizeof font, &font)) {
        font.lfHeight = MulDiv(font.lfHeight, kSecondsScalePercent, 100);
        font.lfWeight = FW_BOLD;
        UniqueGdiObject big(CreateFontIndirectW(&font));
        if (big) {
            SendMessageW(Control(IdLblSeconds), WM_SETFONT, reinterpret_cast<WPARAM>(big.get()), TRUE);
            bigFont_ = std::move(big);
        }
    }
}

void frmCountdown::OnRelayout() { DressForDpi(); }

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
    PostMessageW(Handle(), kShownMessage, 0, 0);  // handled once the modal loop has shown it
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
    SetWindowTextUtf8(Control(IdLblMessage), CountdownMessage(action_, seconds));
    SetWindowTextUtf8(Control(IdLblSeconds), std::to_string(seconds) + " 秒");
    SendMessageW(Control(IdPrgLeft), PBM_SETPOS, static_cast<WPARAM>(seconds), 0);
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
    case kShownMessage:
        // Someone may be at the machine without looking at it: a sound, and
        // the taskbar button flashing until the window is brought to the front.
        System().CallAttention(Handle());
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
