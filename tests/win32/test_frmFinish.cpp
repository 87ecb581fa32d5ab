#include <doctest/doctest.h>

#include <functional>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "app/frmFinish.h"

using namespace dttest;
using dt::frmFinish;

namespace {

// A step that acts on the dialog once its modal loop shows it.
ModalScript::Step OnDialog(std::function<void(HWND)> action) {
    return ActIn(L"DusktenderForm", "終了動作の設定", std::move(action));
}

// Sent, not posted: the step looks at the dialog right after each press.
void Press(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

TEST_CASE("finish dialog: opens on the stored choice; OK stores option and check; the row is relabelled") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    main.Night().SetFinish({1, true});
    main.ShowFinishLabel();
    main.TaskList().Select(main.FinishRow());
    bool forceEnabledForMessage = true;
    ModalScript script({OnDialog([&](HWND dialog) {
        CHECK(Checked(dialog, frmFinish::IdOptAction0 + 1));
        CHECK(Checked(dialog, frmFinish::IdChkForce));
        CHECK_FALSE(IsWindowEnabled(main.Handle()));  // modal over the main window
        CheckRadioButton(dialog, frmFinish::IdOptAction0, frmFinish::IdOptAction0 + 4, frmFinish::IdOptAction0 + 4);
        Press(dialog, frmFinish::IdOptAction0 + 4);
        forceEnabledForMessage = IsWindowEnabled(GetDlgItem(dialog, frmFinish::IdChkForce)) != FALSE;
        CHECK(Checked(dialog, frmFinish::IdChkForce));  // the tick stays
        CheckRadioButton(dialog, frmFinish::IdOptAction0, frmFinish::IdOptAction0 + 4, frmFinish::IdOptAction0 + 2);
        Press(dialog, frmFinish::IdOptAction0 + 2);
        CheckDlgButton(dialog, frmFinish::IdChkForce, BST_UNCHECKED);
        Press(dialog, IDOK);
    })});
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(dt::frmMain::IdCmdSetting, BN_CLICKED), 0);
    CHECK(script.Done());
    CHECK_FALSE(forceEnabledForMessage);
    CHECK(main.Night().Finish().Action == 2);
    CHECK_FALSE(main.Night().Finish().Force);
    CHECK(main.TaskList().Text(main.FinishRow()) == "ログオフ");
    CHECK(IsWindowEnabled(main.Handle()));
}

TEST_CASE("finish dialog: Cancel, Escape and the close box change nothing") {
    const int closers[] = {IDCANCEL, -1};
    for (int closer : closers) {
        CAPTURE(closer);
        MainFixture f;
        dt::frmMain& main = f.Load();
        main.TaskList().Select(main.FinishRow());
        ModalScript script({OnDialog([&](HWND dialog) {
            CheckRadioButton(dialog, frmFinish::IdOptAction0, frmFinish::IdOptAction0 + 4, frmFinish::IdOptAction0 + 3);
            Press(dialog, frmFinish::IdOptAction0 + 3);
            CheckDlgButton(dialog, frmFinish::IdChkForce, BST_CHECKED);
            if (closer == IDCANCEL) Press(dialog, IDCANCEL);
            else SendMessageW(dialog, WM_CLOSE, 0, 0);
        })});
        main.ShowSettings();
        CHECK(script.Done());
        CHECK(main.Night().Finish().Action == 0);
        CHECK_FALSE(main.Night().Finish().Force);
        CHECK(main.TaskList().Text(main.FinishRow()) == "シャットダウン");
    }
}

TEST_CASE("finish dialog: a stored action outside 0 to 4 opens on the first option; notice box") {
    MainFixture f;
    f.Load().Night().SetFinish({12, false});
    bool firstSelected = false, forceEnabled = false;
    ModalScript script({OnDialog([&](HWND dialog) {
        firstSelected = Checked(dialog, frmFinish::IdOptAction0);
        forceEnabled = IsWindowEnabled(GetDlgItem(dialog, frmFinish::IdChkForce)) != FALSE;
        Press(dialog, frmFinish::IdCmdNotice);
        Press(dialog, IDCANCEL);
    })});
    dt::FinishChoice choice{12, false};
    CHECK_FALSE(dt::ShowFinishDialog(f.main->Handle(), choice));
    CHECK(script.Done());
    CHECK(choice.Action == 12);  // cancelled: the choice is given back untouched
    CHECK(firstSelected);
    CHECK(forceEnabled);
    CHECK(f.main->Night().Finish().Action == 12);
    REQUIRE(f.system->Messages.size() == 1);
    CHECK(f.system->Messages[0] == dt::ForceNoticeText());
    CHECK(f.system->Icons[0] == MB_ICONEXCLAMATION);
}

TEST_CASE("finish dialog: the countdown's seconds shown, typed, refused outside 0 to 3600, stored; unused by the message") {
    MainFixture f;
    f.store->Write("Dusktender", "Settings", "FinishCountdown", "45");
    dt::frmMain& main = f.Load();
    CHECK(main.Night().Finish().CountdownSeconds == 45);
    main.TaskList().Select(main.FinishRow());
    std::string shown;
    bool stayedOpen = false;
    ModalScript script({OnDialog([&](HWND dialog) {
        HWND edit = GetDlgItem(dialog, frmFinish::IdTxtCountdown);
        shown = dt::GetWindowTextUtf8(edit);
        SetWindowTextW(edit, L"3601");
        Press(dialog, IDOK);
        stayedOpen = IsWindowVisible(dialog) && GetFocus() == edit;
        SetWindowTextW(edit, L"３０");  // full-width, as an input method types them
        Press(dialog, IDOK);
    })});
    main.ShowSettings();
    CHECK(script.Done());
    CHECK(shown == "45");
    CHECK(stayedOpen);
    CHECK(f.system->Messages ==
          std::vector<std::string>{"終了前の待ち時間には 0 から 3600 までの整数（秒）を指定してください。"});
    CHECK(main.Night().Finish().CountdownSeconds == 30);
    main.SaveMainSettings();
    CHECK(f.store->Read("Dusktender", "Settings", "FinishCountdown", "") == "30");

    // The closing message has no countdown: the box is greyed and its text neither checked nor taken.
    bool editEnabled = true;
    ModalScript message({OnDialog([&](HWND dialog) {
        CheckRadioButton(dialog, frmFinish::IdOptAction0, frmFinish::IdOptAction0 + 4, frmFinish::IdOptAction0 + 4);
        Press(dialog, frmFinish::IdOptAction0 + 4);
        editEnabled = IsWindowEnabled(GetDlgItem(dialog, frmFinish::IdTxtCountdown)) != FALSE;
        SetWindowTextW(GetDlgItem(dialog, frmFinish::IdTxtCountdown), L"x");
        Press(dialog, IDOK);
    })});
    main.ShowSettings();
    CHECK(message.Done());
    CHECK_FALSE(editEnabled);
    CHECK(main.Night().Finish().Action == 4);
    CHECK(main.Night().Finish().CountdownSeconds == 30);
    CHECK(f.system->Messages.size() == 1);
}

TEST_CASE("finish line: under the list it names the stored action in its own words, follows the row's tick, and its click opens the dialog") {
    struct Case {
        const char* action;
        const char* force;
        const char* line;
    };
    const Case cases[] = {
        {"0", "False", "完了後: シャットダウン"}, {"1", "True", "完了後: 再起動(強制)"},
        {"2", "False", "完了後: ログオフ"},       {"3", "False", "完了後: スタンバイ"},
        {"4", "True", "完了後: メッセージを表示"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", c.action);
        f.store->Write("Dusktender", "Settings", "Force", c.force);
        dt::frmMain& main = f.Load();
        const auto line = [&] { return dt::GetWindowTextUtf8(main.Control(dt::frmMain::IdLblFinish)); };
        CHECK(line() == c.line);
        // Below the list, within the window.
        RECT list{}, label{}, client{};
        GetWindowRect(main.TaskList().Handle(), &list);
        GetWindowRect(main.Control(dt::frmMain::IdLblFinish), &label);
        GetClientRect(main.Handle(), &client);
        CHECK(label.top >= list.bottom);
        CHECK(IsWindowVisible(main.Control(dt::frmMain::IdLblFinish)));
        // The row's tick taken off with the space bar: nothing follows the tasks.
        main.TaskList().Select(main.FinishRow());
        SendMessageW(main.TaskList().Handle(), WM_KEYDOWN, VK_SPACE, 0);
        CHECK(line() == "完了後: 何もしない");
        SendMessageW(main.TaskList().Handle(), WM_KEYDOWN, VK_SPACE, 0);
        CHECK(line() == c.line);
    }

    MainFixture f;
    f.Add("A", true, 0, true);
    dt::frmMain& main = f.Load();
    main.TaskList().Select(0);
    ModalScript script({OnDialog([&](HWND dialog) {
        CheckRadioButton(dialog, frmFinish::IdOptAction0, frmFinish::IdOptAction0 + 4, frmFinish::IdOptAction0 + 1);
        Press(dialog, frmFinish::IdOptAction0 + 1);
        Press(dialog, IDOK);
    })});
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(dt::frmMain::IdLblFinish, STN_CLICKED),
                 reinterpret_cast<LPARAM>(main.Control(dt::frmMain::IdLblFinish)));
    CHECK(script.Done());
    CHECK(main.Night().Finish().Action == 1);
    CHECK(dt::GetWindowTextUtf8(main.Control(dt::frmMain::IdLblFinish)) == "完了後: 再起動");
    CHECK(main.TaskList().Text(main.FinishRow()) == "再起動");
    CHECK(main.TaskList().Selected() == main.FinishRow());
    CHECK(IsWindowEnabled(main.Handle()));
}
