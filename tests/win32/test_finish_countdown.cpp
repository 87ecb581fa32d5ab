// The countdown before the session ends: shown with the action's own words
// and the seconds left, with a sound and a flash, stopped by "<action>しない"
// (the session stays, the run is over, no auto-end), going on by itself at
// zero or at once with "今すぐ<action>", and absent when FinishCountdown is 0
// or the action is the closing message.
#include <doctest/doctest.h>

#include <cstdlib>

#include <commctrl.h>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "FixedDisplay.h"
#include "app/frmCountdown.h"

using namespace dttest;
using dt::frmCountdown;
using dt::frmMain;

namespace {

void Countdown(MainFixture& f, const char* seconds) {
    f.store->Write("Dusktender", "Settings", "FinishCountdown", seconds);
}

bool Logged(MainFixture& f, const std::string& line) {
    return std::find(f.log.Lines.begin(), f.log.Lines.end(), line) != f.log.Lines.end();
}

// A key as the keyboard would give it to the control that has the focus.
void PostKey(UINT message, WPARAM key) {
    const LPARAM alt = message == WM_SYSCHAR ? (1 << 29) : 0;
    PostMessageW(GetFocus(), message, key, 1 | alt);
}

}  // namespace

TEST_CASE("finish countdown: ログオフしない, Enter, Escape, Alt+C or the close box keep the session; a plain letter does nothing") {
    enum Way { Button, Enter, Escape, AltC, CloseBox };
    for (Way way : {Button, Enter, Escape, AltC, CloseBox}) {
        CAPTURE(way);
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", "2");
        f.store->Write("Dusktender", "Settings", "Force", "True");  // the title names the action, never 強制
        f.store->Write("Dusktender", "Settings", "AutoEnd", "True");
        Countdown(f, "60");
        frmMain& main = f.Load();
        // In a corner: centred over its owner, the countdown would not be centred on the monitor.
        SetWindowPos(main.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bool ownerDisabled = false, cancelFocused = false, topmost = false, ownButton = false, exitBefore = true;
        bool centred = false;
        std::string labelText, stopText, nowText, secondsText;
        LRESULT defaultButton = 0;
        int barPosition = -1, barTop = -1;
        std::vector<std::string> journalAtShow;
        ModalScript script({ActIn(L"DusktenderForm", "ログオフまであと 60 秒", [&](HWND window) {
            ownerDisabled = !IsWindowEnabled(main.Handle());
            cancelFocused = GetFocus() == GetDlgItem(window, IDCANCEL);
            const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
            topmost = (exStyle & WS_EX_TOPMOST) != 0;
            ownButton = (exStyle & WS_EX_APPWINDOW) != 0;
            labelText = dt::GetWindowTextUtf8(GetDlgItem(window, frmCountdown::IdLblMessage));
            stopText = dt::GetWindowTextUtf8(GetDlgItem(window, IDCANCEL));
            nowText = dt::GetWindowTextUtf8(GetDlgItem(window, frmCountdown::IdCmdNow));
            secondsText = dt::GetWindowTextUtf8(GetDlgItem(window, frmCountdown::IdLblSeconds));
            defaultButton = SendMessageW(window, DM_GETDEFID, 0, 0);
            barPosition = static_cast<int>(SendMessageW(GetDlgItem(window, frmCountdown::IdPrgLeft), PBM_GETPOS, 0, 0));
            barTop = static_cast<int>(SendMessageW(GetDlgItem(window, frmCountdown::IdPrgLeft), PBM_GETRANGE, FALSE, 0));
            journalAtShow = f.system->Journal;
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            GetMonitorInfoW(MonitorFromWindow(main.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
            RECT r{};
            GetWindowRect(window, &r);
            const RECT& work = monitor.rcWork;
            centred = std::abs((r.left + r.right) - (work.left + work.right)) <= 2 &&
                      std::abs((r.top + r.bottom) - (work.top + work.bottom)) <= 2;
            exitBefore = f.Count("exit 4") > 0;
            PostKey(WM_CHAR, 'n');  // a letter pressed by chance is not 今すぐ実行(&N)
            switch (way) {
            case Button: PostClick(window, IDCANCEL); break;
            case Enter: PostKey(WM_KEYDOWN, VK_RETURN); break;
            case Escape: PostKey(WM_KEYDOWN, VK_ESCAPE); break;
            case AltC: PostKey(WM_SYSCHAR, 'c'); break;
            case CloseBox: PostMessageW(window, WM_CLOSE, 0, 0); break;
            }
        })});
        f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(ownerDisabled);
        CHECK(cancelFocused);
        CHECK(topmost);
        CHECK(ownButton);
        CHECK(centred);  // on the owner's monitor, wherever the owner is
        CHECK(labelText == "すべてのタスクが終わりました。60 秒後にログオフします。");
        CHECK(stopText == "ログオフしない(&C)");
        CHECK(nowText == "今すぐログオフ(&N)");
        CHECK(secondsText == "60 秒");
        CHECK(defaultButton == MAKELRESULT(IDCANCEL, DC_HASDEFID));
        CHECK(barPosition == 60);  // full, emptying as the seconds go
        CHECK(barTop == 60);
        // A sound and the flashing taskbar button once it is up, through the system's seam.
        CHECK(std::count(journalAtShow.begin(), journalAtShow.end(), "attention ログオフまであと 60 秒") == 1);
        CHECK_FALSE(exitBefore);
        CHECK(f.Count("exit 4") == 0);  // EWX_LOGOFF | EWX_FORCE never asked for
        CHECK(Logged(f, "終了動作まで60秒待ちます"));
        CHECK(Logged(f, "終了動作を中止しました"));
        // The run is over and the window back to editing; the ticked auto-end does not end the program.
        CHECK(f.unloads == 0);
        CHECK_FALSE(Logged(f, "Dusktenderを終了します"));
        CHECK(f.log.Lines.back() == "終了");
        CHECK(f.Enabled(frmMain::IdCmdRun));
        CHECK(IsWindowEnabled(main.Handle()));
        CHECK(f.Caption() == "Dusktender");
    }
}

TEST_CASE("finish countdown: the title counts down and the action comes by itself at zero, also under /AUTORUN") {
    for (bool autoRun : {false, true}) {
        CAPTURE(autoRun);
        MainFixture f;
        f.Add("A", true, 0, true);
        Countdown(f, "2");
        if (autoRun) f.store->Write("Dusktender", "Settings", "AutoEnd", "True");
        std::vector<std::string> titles;
        int exitsAtLastSecond = -1;
        const auto seen = [&](const std::string& title) {
            return [&f, &titles, &exitsAtLastSecond, title] {
                if (!FindShown(L"DusktenderForm", title)) return false;
                titles.push_back(title);
                exitsAtLastSecond = f.Count("exit 25");
                return true;
            };
        };
        ModalScript script({seen("シャットダウンまであと 2 秒"), seen("シャットダウンまであと 1 秒")});
        frmMain& main = f.Load(autoRun);
        if (!autoRun) f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(titles.size() == 2);
        CHECK(exitsAtLastSecond == 0);  // not before zero
        CHECK(f.Count("exit 25") == 1);
        CHECK(Logged(f, "終了動作まで2秒待ちます"));
        CHECK_FALSE(Logged(f, "終了動作を中止しました"));
        if (autoRun) {
            CHECK(f.unloadsDuringRun == 1);  // the night ends as before
        } else {
            CHECK(f.Caption() == "Dusktender");
            CHECK(IsWindowEnabled(main.Handle()));
        }
    }
}

TEST_CASE("finish countdown: 今すぐ<action> or Alt+N goes on at once; each action's texts and buttons") {
    struct Case {
        const char* action;
        const char* title;
        const char* message;
        const char* stop;
        const char* now;
        const char* call;
        bool altN;
    };
    const Case cases[] = {
        {"0", "シャットダウンまであと 60 秒", "すべてのタスクが終わりました。60 秒後にシャットダウンします。",
         "シャットダウンしない(&C)", "今すぐシャットダウン(&N)", "exit 25", false},
        {"1", "再起動まであと 60 秒", "すべてのタスクが終わりました。60 秒後に再起動します。", "再起動しない(&C)",
         "今すぐ再起動(&N)", "exit 18", false},
        {"3", "スタンバイまであと 60 秒", "すべてのタスクが終わりました。60 秒後にスタンバイします。",
         "スタンバイしない(&C)", "今すぐスタンバイ(&N)", "standby normal", true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.action);
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", c.action);
        Countdown(f, "60");
        f.Load();
        std::string message, stop, now;
        ModalScript script({ActIn(L"DusktenderForm", c.title, [&](HWND window) {
            message = dt::GetWindowTextUtf8(GetDlgItem(window, frmCountdown::IdLblMessage));
            stop = dt::GetWindowTextUtf8(GetDlgItem(window, IDCANCEL));
            now = dt::GetWindowTextUtf8(GetDlgItem(window, frmCountdown::IdCmdNow));
            if (c.altN) PostKey(WM_SYSCHAR, 'n');
            else PostClick(window, frmCountdown::IdCmdNow);
        })});
        f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(message == c.message);
        CHECK(stop == c.stop);
        CHECK(now == c.now);
        CHECK(f.Count(c.call) == 1);
        CHECK(Logged(f, "終了動作まで60秒待ちます"));
        CHECK_FALSE(Logged(f, "終了動作を中止しました"));
    }
}

TEST_CASE("finish countdown: at 96, 144 and 192 DPI the icon, the seconds and the bar in proportion") {
    for (int dpi : {96, 144, 192}) {
        CAPTURE(dpi);
        auto display = std::make_shared<FixedDisplay>(dpi);
        auto seam = dt::DisplayMetricsSeam.Override(display);
        frmCountdown countdown;
        REQUIRE(countdown.Load(nullptr, "シャットダウン", 60));
        const auto height = [&](int id) {
            RECT r{};
            GetWindowRect(countdown.Control(id), &r);
            return static_cast<int>(r.bottom - r.top);
        };
        const auto fontHeight = [&](int id) {
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(countdown.Control(id), WM_GETFONT, 0, 0)), sizeof font, &font);
            return std::pair<int, LONG>{std::abs(font.lfHeight), font.lfWeight};
        };
        HICON icon = reinterpret_cast<HICON>(SendMessageW(countdown.Control(frmCountdown::IdImgIcon), STM_GETICON, 0, 0));
        REQUIRE(icon);
        ICONINFO info{};
        REQUIRE(GetIconInfo(icon, &info));
        BITMAP mask{};
        GetObjectW(info.hbmMask, sizeof mask, &mask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        CHECK(mask.bmWidth == MulDiv(32, dpi, 96));  // the warning icon at the screen's size, not stretched from 32
        CHECK(height(frmCountdown::IdImgIcon) == MulDiv(32, dpi, 96));
        const auto [messageHeight, messageWeight] = fontHeight(frmCountdown::IdLblMessage);
        const auto [secondsHeight, secondsWeight] = fontHeight(frmCountdown::IdLblSeconds);
        CHECK(secondsHeight >= 2 * messageHeight);
        CHECK(secondsWeight >= FW_BOLD);
        CHECK(messageWeight < FW_BOLD);
        CHECK(height(frmCountdown::IdPrgLeft) == MulDiv(16, dpi, 96));
    }
}

TEST_CASE("finish countdown: none for FinishCountdown 0, nor before the closing message") {
    SUBCASE("FinishCountdown 0") {
        MainFixture f;  // stores 0
        f.Add("A", true, 0, true);
        f.Load();
        f.Click(frmMain::IdCmdRun);
        CHECK(f.Count("exit 25") == 1);
        for (const std::string& line : f.log.Lines) CHECK(line.find("終了動作まで") == std::string::npos);
    }
    SUBCASE("the closing message") {
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", "4");
        Countdown(f, "60");
        f.Load();
        f.Click(frmMain::IdCmdRun);
        CHECK(f.system->Messages.size() == 1);
        CHECK_FALSE(Logged(f, "終了動作まで60秒待ちます"));
    }
}
