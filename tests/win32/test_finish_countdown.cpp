// The countdown before the session ends: shown with the action's own words
// and the seconds left, stopped by 中止 (the session stays, the run is over,
// no auto-end), going on by itself at zero or at once with 今すぐ実行, and
// absent when FinishCountdown is 0 or the action is the closing message.
#include <doctest/doctest.h>

#include <cstdlib>

#include "MainWindowFixture.h"
#include "ModalScript.h"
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

TEST_CASE("finish countdown: 中止, Enter, Escape, Alt+C or the close box keep the session; a plain letter does nothing") {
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
        std::string labelText;
        ModalScript script({ActIn(L"DusktenderForm", "ログオフまであと 60 秒", [&](HWND window) {
            ownerDisabled = !IsWindowEnabled(main.Handle());
            cancelFocused = GetFocus() == GetDlgItem(window, IDCANCEL);
            const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
            topmost = (exStyle & WS_EX_TOPMOST) != 0;
            ownButton = (exStyle & WS_EX_APPWINDOW) != 0;
            labelText = dt::GetWindowTextUtf8(GetDlgItem(window, frmCountdown::IdLblMessage));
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
        CHECK(labelText == "ログオフまであと 60 秒");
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

TEST_CASE("finish countdown: 今すぐ実行 or Alt+N goes on at once, restart and standby alike") {
    struct Case {
        const char* action;
        const char* title;
        const char* call;
        bool altN;
    };
    const Case cases[] = {{"1", "再起動まであと 60 秒", "exit 18", false},
                          {"3", "スタンバイまであと 60 秒", "standby normal", true}};
    for (const Case& c : cases) {
        CAPTURE(c.action);
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", c.action);
        Countdown(f, "60");
        f.Load();
        ModalScript script({ActIn(L"DusktenderForm", c.title, [&](HWND window) {
            if (c.altN) PostKey(WM_SYSCHAR, 'n');
            else PostClick(window, frmCountdown::IdCmdNow);
        })});
        f.Click(frmMain::IdCmdRun);
        CHECK(script.Done());
        CHECK(f.Count(c.call) == 1);
        CHECK(Logged(f, "終了動作まで60秒待ちます"));
        CHECK_FALSE(Logged(f, "終了動作を中止しました"));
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
