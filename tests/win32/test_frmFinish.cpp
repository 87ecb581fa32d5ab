#include <doctest/doctest.h>

#include <functional>

#include "MainWindowFixture.h"
#include "app/frmFinish.h"
#include "platform/TextConv.h"

using namespace dttest;
using dt::frmFinish;

namespace {

// What to do with the dialog once it is open; run from a thread timer,
// since the dialog's modal loop holds the test until it closes.
std::function<void(HWND)> g_onOpen;

void CALLBACK DriveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(L"DusktenderForm", dt::Widen("終了動作の設定").c_str());
    if (!dialog || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    auto action = std::move(g_onOpen);
    g_onOpen = nullptr;
    if (action) action(dialog);
}

void WithDialog(std::function<void(HWND)> action) {
    g_onOpen = std::move(action);
    SetTimer(nullptr, 0, 20, DriveDialog);
}

void Press(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

TEST_CASE("finish dialog: opens on the stored choice; OK stores option and check; the row is relabelled") {
    MainFixture f;
    dt::frmMain& main = f.Load();
    dt::FinishAction = 1;
    dt::Force = true;
    main.ShowFinishLabel();
    main.TaskList().Select(main.FinishRow());
    bool forceEnabledForMessage = true;
    WithDialog([&](HWND dialog) {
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
    });
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(dt::frmMain::IdCmdSetting, BN_CLICKED), 0);
    CHECK_FALSE(forceEnabledForMessage);
    CHECK(dt::FinishAction == 2);
    CHECK_FALSE(dt::Force);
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
        WithDialog([&](HWND dialog) {
            CheckRadioButton(dialog, frmFinish::IdOptAction0, frmFinish::IdOptAction0 + 4, frmFinish::IdOptAction0 + 3);
            Press(dialog, frmFinish::IdOptAction0 + 3);
            CheckDlgButton(dialog, frmFinish::IdChkForce, BST_CHECKED);
            if (closer == IDCANCEL) Press(dialog, IDCANCEL);
            else SendMessageW(dialog, WM_CLOSE, 0, 0);
        });
        main.ShowSettings();
        CHECK(dt::FinishAction == 0);
        CHECK_FALSE(dt::Force);
        CHECK(main.TaskList().Text(main.FinishRow()) == "シャットダウン");
    }
}

TEST_CASE("finish dialog: a stored action outside 0 to 4 opens on the first option; notice box") {
    MainFixture f;
    f.Load();
    dt::FinishAction = 12;
    bool firstSelected = false, forceEnabled = false;
    WithDialog([&](HWND dialog) {
        firstSelected = Checked(dialog, frmFinish::IdOptAction0);
        forceEnabled = IsWindowEnabled(GetDlgItem(dialog, frmFinish::IdChkForce)) != FALSE;
        Press(dialog, frmFinish::IdCmdNotice);
        Press(dialog, IDCANCEL);
    });
    dt::ShowFinishDialog(f.main->Handle());
    CHECK(firstSelected);
    CHECK(forceEnabled);
    CHECK(dt::FinishAction == 12);
    REQUIRE(f.system->Messages.size() == 1);
    CHECK(f.system->Messages[0] == dt::ForceNoticeText());
    CHECK(f.system->Icons[0] == MB_ICONEXCLAMATION);
}
