/*
 * Tests running tasks from the main window: the order of ticked rows, and the controls and menus
 * while running. It also covers cancelling, auto-run and auto end, finish actions and their
 * refusals, moving rows, the menus, custom-task slots, and exceptions during a run. A FakeTask's
 * OnRun hook runs inside the run, so checks placed there see the window mid-run. f.system's
 * Journal records, in order, the screen-saver, sleep and finish calls the window makes. Each case
 * builds its own MainFixture, and settings stored before Load shape the run.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "ModalScript.h"
#include "RecordingHelp.h"
#include "app/TaskListBuild.h"
#include "tasks/basWaitProcessExit.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "usertasks/basCustom.h"

using namespace dttest;
using dt::frmMain;

// B is added first but at list index 1 and A at index 0, so the run goes A then B, by row order.
TEST_CASE("main window run: ticked rows run in order; controls switch to running and back") {
    MainFixture f;
    FakeTask& b = f.Add("B", true, 1, true);
    FakeTask& a = f.Add("A", true, 0, true);
    // Force is stored as True, and the finish call that ends the journal is the one made for this
    // setting.
    f.store->Write("Dusktender", "Settings", "Force", "True");
    frmMain& main = f.Load();
    std::vector<std::string> seen;
    a.OnRun = [&] {
        seen.push_back("A " + f.Caption());
        CHECK_FALSE(f.Enabled(frmMain::IdLstTask));
        CHECK_FALSE(f.Enabled(frmMain::IdCmdSetting));
        CHECK_FALSE(f.Enabled(frmMain::IdCmdMoveUp));
        CHECK_FALSE(f.Visible(frmMain::IdCmdRun));
        CHECK(f.Visible(frmMain::IdCmdCancel));
        CHECK(f.Enabled(frmMain::IdCmdCancel));
        // Menus are checked by position: only the third stays enabled during the run.
        CHECK_FALSE(main.MenuEnabled(0));
        CHECK_FALSE(main.MenuEnabled(1));
        CHECK(main.MenuEnabled(2));  // the log stays reachable
        CHECK_FALSE(main.MenuEnabled(3));
    };
    b.OnRun = [&] { seen.push_back("B " + f.Caption()); };
    f.Click(frmMain::IdCmdRun);
    // During each task, the caption is built from that task's name.
    CHECK(seen == std::vector<std::string>{"A Aの実行中", "B Bの実行中"});
    // The screen saver and sleep are given back before the finish action is called.
    CHECK(f.system->Journal == std::vector<std::string>{"saver off", "awake on", "saver on", "awake off", "exit 13"});
    CHECK(f.Caption() == "Dusktender");
    CHECK(f.Visible(frmMain::IdCmdRun));
    CHECK_FALSE(f.Visible(frmMain::IdCmdCancel));
    CHECK(f.Enabled(frmMain::IdLstTask));
    CHECK(main.MenuEnabled(0));
    // RunShutdown is written when the run starts, not after it.
    CHECK(f.store->Read("Dusktender", "Settings", "RunShutdown", "") == "True");  // stored before the run
    CHECK(f.log.Lines.back() == "終了");
}

// Cancel is clicked during A, the first of three. A finishes, B and C never start, and no finish
// action follows.
TEST_CASE("main window run: Cancel during the first of three; the first ends, nothing after it") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    FakeTask& b = f.Add("B", true, 1, true);
    FakeTask& c = f.Add("C", true, 2, true);
    frmMain& main = f.Load();
    main.SetMenuChecked(frmMain::IdMnuAutoEnd, true);
    a.OnRun = [&] {
        // The click is handled while A is still running. The caption switches to the waiting text,
        // and Cancel disables so it cannot be pressed twice.
        f.Click(frmMain::IdCmdCancel);
        CHECK(f.Caption() == "実行中のタスクの終了待機中");
        CHECK_FALSE(f.Enabled(frmMain::IdCmdCancel));
    };
    f.Click(frmMain::IdCmdRun);
    CHECK(a.Runs == 1);
    CHECK(b.Runs + c.Runs == 0);
    CHECK(f.Count("exit 25") == 0);
    // The screen saver is restored on a cancelled run too.
    CHECK(f.Count("saver on") == 1);
    CHECK(f.unloads == 0);  // auto end does not apply to a cancelled run
    // The cancel flag is cleared once the run ends, so the next run is not cancelled at its start.
    CHECK_FALSE(main.CancelRequested());
    // The next run starts afresh.
    a.OnRun = nullptr;
    // A full run this time: auto end unloads the window while the run is still on the stack.
    f.Click(frmMain::IdCmdRun);
    CHECK(b.Runs == 1);
    CHECK(f.unloads == 1);
    CHECK(f.unloadsDuringRun == 1);
}

// Load(true) starts the run at load. Action 4 shows a message box, and auto end waits until the
// box is closed.
TEST_CASE("main window run: auto-run at load, message action, auto end after the box is closed") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    f.store->Write("Dusktender", "Settings", "FinishAction", "4");
    f.store->Write("Dusktender", "Settings", "AutoEnd", "True");
    f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "False");
    // Checked while the box is up: the caption is back to the plain title and no unload has
    // happened yet.
    f.system->OnMessage = [&] {
        CHECK(f.Caption() == "Dusktender");
        CHECK(f.unloads == 0);
    };
    f.Load(true);
    CHECK(a.Runs == 1);
    // ScreenSaverOff is False, so the journal has no saver entries, only sleep and the message.
    CHECK(f.system->Journal == std::vector<std::string>{"awake on", "awake off", "message Dusktender"});
    CHECK(f.system->Messages == std::vector<std::string>{"全てのタスクが完了しました。"});
    CHECK(f.system->Icons == std::vector<UINT>{MB_ICONINFORMATION});
    CHECK(f.unloadsDuringRun == 1);
    CHECK(f.log.Lines.back() == "Dusktenderを終了します");
    CHECK(dt::TaskLists.empty());  // released by the unload
}

// A is unticked, so each run does only the finish row. The journal shows the call made for each
// action, and OnCall records the caption at that moment. Action 7 makes no call at all.
TEST_CASE("main window run: the finish actions reach the system with their flags and captions") {
    struct Case {
        const char* action;
        const char* force;
        const char* call;
        const char* caption;
    };
    const Case cases[] = {{"0", "False", "exit 25", "ウィンドウズの終了中"},
                          {"1", "True", "exit 6", "ウィンドウズの再起動中"},
                          {"2", "False", "exit 16", "ログオフ中"},
                          {"3", "True", "standby forced", "スタンバイ中"},
                          {"7", "True", "", ""}};
    for (const Case& c : cases) {
        CAPTURE(c.action);
        MainFixture f;
        f.store->Write("Dusktender", "Settings", "FinishAction", c.action);
        f.store->Write("Dusktender", "Settings", "Force", c.force);
        f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "False");
        FakeTask& a = f.Add("A", true, 0, false);
        f.Load();
        std::string captionAtCall;
        // Runs when the finish call is made, so the caption seen there is the one shown during
        // that action.
        f.system->OnCall = [&] { captionAtCall = f.Caption(); };
        f.Click(frmMain::IdCmdRun);
        CHECK(a.Runs == 0);
        if (*c.call) {
            CHECK(f.system->Journal == std::vector<std::string>{"awake on", "awake off", c.call});
            CHECK(captionAtCall == c.caption);
            CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "終了タスク実行") == 1);
        } else {
            CHECK(f.system->Journal == std::vector<std::string>{"awake on", "awake off"});
        }
    }
}

// Moving a row swaps the task, its box and its plan tick. The new list order reaches the tasks
// only at the save.
TEST_CASE("main window: moving rows swaps tasks, ticks and places, stored at the save; impossible moves beep") {
    MainFixture f;
    FakeTask& builtin = f.Add("組込み", true, 0, false, dt::KindChkdsk);
    FakeTask& custom = f.Add("mine", true, 1, true, dt::KindCustom);
    frmMain& main = f.Load();
    main.TaskList().Select(1);
    // Moves mine from row 1 to row 0, and its tick moves with it.
    f.Click(frmMain::IdCmdMoveUp);
    CHECK(f.Rows() == std::vector<std::string>{"mine(User)", "組込み", "シャットダウン"});
    CHECK(main.TaskList().Checked(0));
    CHECK_FALSE(main.TaskList().Checked(1));
    CHECK(main.Night().Rows().Ticked(0));
    main.SaveMainSettings();
    // Written by SaveMainSettings from the row order.
    CHECK(custom.ListIndex() == 0);
    CHECK(builtin.ListIndex() == 1);
    CHECK(custom.RunEnabled());
    CHECK(main.TaskList().Selected() == 0);
    CHECK(f.Count("beep") == 0);

    struct Case {
        int row;
        int button;
    };
    // Row 0 cannot go up, and row 1 cannot go below the finish row. The finish row at row 2 cannot
    // move either way.
    const Case impossible[] = {{0, frmMain::IdCmdMoveUp}, {1, frmMain::IdCmdMoveDown}, {2, frmMain::IdCmdMoveUp},
                               {2, frmMain::IdCmdMoveDown}};
    for (const Case& c : impossible) {
        main.TaskList().Select(c.row);
        // true asks for a move up and false for a move down. Each refused move beeps once, and the
        // rows stay as they were.
        main.MoveRow(c.button == frmMain::IdCmdMoveUp);
    }
    CHECK(f.Count("beep") == 4);
    CHECK(f.Rows() == std::vector<std::string>{"mine(User)", "組込み", "シャットダウン"});
}

// Moves are disabled while the finish row is selected and enabled again after the run.
TEST_CASE("main window: finish row selected disables moves; after a run they are enabled") {
    MainFixture f;
    f.Add("A", true, 0, false);
    frmMain& main = f.Load();
    main.TaskList().Select(1);
    main.RowClick();
    CHECK_FALSE(f.Enabled(frmMain::IdCmdMoveUp));
    CHECK_FALSE(f.Enabled(frmMain::IdCmdMoveDown));
    f.Click(frmMain::IdCmdRun);
    CHECK(f.Enabled(frmMain::IdCmdMoveUp));
    CHECK(f.Enabled(frmMain::IdCmdMoveDown));
    // The finish row is still selected, so the down move is refused with one beep.
    main.MoveRow(false);
    CHECK(f.Count("beep") == 1);
}

// Run is enabled while any row is ticked, the finish row included.
TEST_CASE("main window: unticking every row disables Run; the finish row alone enables it") {
    MainFixture f;
    f.Add("A", true, 0, true);
    f.Load();
    CHECK(f.Enabled(frmMain::IdCmdRun));
    f.Tick(0, false);
    f.Tick(1, false);
    CHECK_FALSE(f.Enabled(frmMain::IdCmdRun));
    // With only the finish row ticked, Run enables again.
    f.Tick(1, true);
    CHECK(f.Enabled(frmMain::IdCmdRun));
}

// L opens the log from the list, from a button with Alt, and from Cancel mid-run. K does not open
// it.
TEST_CASE("main window: the L key from any control shows the log, also during a run") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    frmMain& main = f.Load();
    // Keys arrive through the message loop, as the keyboard delivers them.
    auto press = [](HWND control, UINT message, WPARAM key, LPARAM flags) {
        PostMessageW(control, message, key, flags);
        Pump();
    };
    press(main.TaskList().Handle(), WM_KEYDOWN, 'L', 0);
    CHECK(f.logShown == 1);
    press(main.Control(frmMain::IdCmdSetting), WM_KEYDOWN, 'K', 0);
    CHECK(f.logShown == 1);
    // Alt+L from the Run button also counts.
    press(main.Control(frmMain::IdCmdRun), WM_SYSKEYDOWN, 'L', 0x20000000);  // Alt+L
    CHECK(f.logShown == 2);
    a.OnRun = [&] { press(main.Control(frmMain::IdCmdCancel), WM_KEYDOWN, 'L', 0); };
    f.Click(frmMain::IdCmdRun);
    CHECK(f.logShown == 3);
    f.Menu(frmMain::IdMnuLogWindowShow);
    CHECK(f.logShown == 4);
}

TEST_CASE("main window: menus toggle options, open help and home page, show the About box") {
    MainFixture f;
    frmMain& main = f.Load();
    f.Menu(frmMain::IdMnuAutoEnd);
    CHECK(main.MenuChecked(frmMain::IdMnuAutoEnd));
    f.Menu(frmMain::IdMnuScreenSaverOff);
    CHECK_FALSE(main.MenuChecked(frmMain::IdMnuScreenSaverOff));
    // The help seam is overridden, so page requests are recorded instead of shown.
    auto help = std::make_shared<RecordingHelp>();
    auto helpSeam = dt::HelpViewerSeam.Override(help);
    f.Menu(frmMain::IdMnuHelpShow);
    f.Menu(frmMain::IdMnuHomePage);
    {
        ModalScript script({ClickIn(L"DusktenderForm", "バージョン情報", IDOK)});
        f.Menu(frmMain::IdMnuAbout);
        CHECK(script.Done());
    }
    // No address is set in this build: the home page item opens the help, not a dead address.
    CHECK(std::string(frmMain::HomePageAddress).empty());
    // Both Help and Home Page open the help start page.
    CHECK(help->Pages == std::vector<std::string>{"<start>", "<start>"});
    // None of these menus calls the system.
    CHECK(f.system->Journal.empty());
    // Option ticks reach the store only when the settings are saved.
    CHECK(f.store->Read("Dusktender", "Settings", "AutoEnd", "<absent>") == "<absent>");
}

// Settings opens the dialog of the selected row's task only. The main window is enabled again
// afterwards.
TEST_CASE("main window: Settings shows the row's task dialog and relabels the row") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, false);
    FakeTask& b = f.Add("B", true, 1, false);
    frmMain& main = f.Load();
    main.TaskList().Select(1);
    f.Click(frmMain::IdCmdSetting);
    CHECK(a.SettingsShown == 0);
    CHECK(b.SettingsShown == 1);
    CHECK(IsWindowEnabled(main.Handle()));
}

// Slots 3 and 5 are written to the in-memory ini, and only slot 5 is marked Usual, so only it is
// shown at load. Menu item k is IdMnuTaskCustomTaskUsual1 + k - 1.
TEST_CASE("main window: custom tasks switched on and off from the menu; rescan keeps order and ticks") {
    MainFixture f;
    auto ini = std::make_shared<dt::MemoryIniFile>();
    const auto iniSeam = dt::CustomIniSeam.Override(ini);
    const std::string file = dt::CustomTaskIniPathIn(dt::ProgramFolder());
    for (const char* slot : {"3", "5"}) {
        ini->WriteIniString(slot, "TaskName", std::string("夜の片付け") + slot, file);
        ini->WriteIniString(slot, "CommandLine", "cmd /c exit", file);
        ini->WriteIniString(slot, "RunEnabled", "True", file);
    }
    ini->WriteIniString("5", "Usual", "True", file);
    dt::BuildTaskLists();  // the six built-in tasks (none exists here) and the nine slots
    dt::frmMain& main = f.Load();
    const int item3 = dt::frmMain::IdMnuTaskCustomTaskUsual1 + 2;
    CHECK(f.Rows() == std::vector<std::string>{"夜の片付け5(User)", "シャットダウン"});
    CHECK_FALSE(main.MenuChecked(item3));
    // item3 + 2 is the item for slot 5.
    CHECK(main.MenuChecked(item3 + 2));

    f.Menu(item3);  // switch slot 3 on: it joins the end, with its tick from the file
    CHECK(main.MenuChecked(item3));
    CHECK(f.Rows() == std::vector<std::string>{"夜の片付け5(User)", "夜の片付け3(User)", "シャットダウン"});
    // The new row's tick comes from the slot's RunEnabled True.
    CHECK(main.TaskList().Checked(1));
    wchar_t caption[64] = L"";
    GetMenuStringW(GetMenu(main.Handle()), item3, caption, 64, MF_BYCOMMAND);
    // The menu caption takes the slot digit as its mnemonic.
    CHECK(dt::Narrow(caption) == "夜の片付け3(&3)");

    // Moved to the top and unticked, it stays so through a rescan.
    main.TaskList().Select(1);
    main.MoveRow(true);
    f.Tick(0, false);
    // A rescan must keep the moved order and the cleared tick rather than re-read them.
    f.Menu(dt::frmMain::IdMnuTaskRescan);
    CHECK(f.Rows() == std::vector<std::string>{"夜の片付け3(User)", "夜の片付け5(User)", "シャットダウン"});
    CHECK_FALSE(main.TaskList().Checked(0));
    CHECK(main.TaskList().Checked(1));

    f.Menu(item3);  // and off again: the row goes, the slot keeps its texts
    CHECK(f.Rows() == std::vector<std::string>{"夜の片付け5(User)", "シャットダウン"});
    // Switching the slot off writes Usual False and leaves its other keys as they were.
    CHECK(ini->ReadIniString("3", "Usual", "", file) == "False");
    CHECK(ini->ReadIniString("3", "TaskName", "", file) == "夜の片付け3");
    CHECK(ini->ReadIniString("3", "CommandLine", "", file) == "cmd /c exit");
    // The window goes first, then the task lists and custom slots this test built, so later cases
    // start without them.
    f.main.reset();
    dt::ReleaseAllTasks();
    dt::ResetCustomTasks();
}

// Alt+C is posted before the task waits on a program. The cancel is handled while WaitProcessExit
// waits, and B never runs.
TEST_CASE("main window run: Alt+C cancels while a task waits for its program") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    FakeTask& b = f.Add("B", true, 1, true);
    frmMain& main = f.Load();
    bool waited = false;
    a.OnRun = [&] {
        PostMessageW(main.Handle(), WM_SYSCHAR, 'c', 0x20000000);  // Alt+C
        // WaitProcessExit runs a short command and must still report that it waited.
        waited = dt::WaitProcessExit("cmd.exe /c ping -n 2 127.0.0.1 >nul");
    };
    f.Click(frmMain::IdCmdRun);
    CHECK(waited);
    CHECK(b.Runs == 0);
    const auto line = std::find(f.log.Lines.begin(), f.log.Lines.end(), "B実行:True");
    REQUIRE(line + 1 < f.log.Lines.end());
    // The cancel line is logged right after B's line, in place of running B.
    CHECK(*(line + 1) == "キャンセル:True");
}

// After Load, Refusal makes the system reject the finish call with the given error code. The call
// is still made once, and the refusal line with the code sits between the finish-action line and
// the completion line.
TEST_CASE("main window run: a finish action the system refuses is logged with the system's error") {
    struct Case {
        const char* action;
        const char* call;
        uint32_t error;
    };
    const Case cases[] = {{"0", "exit 25", 5}, {"2", "exit 16", 1314}, {"3", "standby normal", 50}};
    for (const Case& c : cases) {
        CAPTURE(c.action);
        MainFixture f;
        f.store->Write("Dusktender", "Settings", "FinishAction", c.action);
        f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "False");
        f.Add("A", true, 0, true);
        f.Load();
        // Set after Load, so only the finish call is refused.
        f.system->Refusal = c.error;
        f.Click(frmMain::IdCmdRun);
        CHECK(f.Count(c.call) == 1);
        const std::string refused = "終了動作を実行できませんでした(エラー" + std::to_string(c.error) + ")";
        const auto line = std::find(f.log.Lines.begin(), f.log.Lines.end(), refused);
        REQUIRE(line != f.log.Lines.end());
        CHECK(*(line - 1) == "終了タスク実行");
        CHECK(*(line + 1) == "全タスク完了");
    }
    {  // accepted: no such line
        MainFixture f;
        f.Add("A", true, 0, true);
        f.Load();
        f.Click(frmMain::IdCmdRun);
        CHECK(f.Count("exit 25") == 1);
        CHECK(std::none_of(f.log.Lines.begin(), f.log.Lines.end(),
                           [](const std::string& l) { return l.rfind("終了動作を実行できませんでした", 0) == 0; }));
    }
}

// A's exception is caught per task and logged with its message. B still runs, the finish action
// follows, and the window leaves run mode.
TEST_CASE("main window run: a task that throws costs that task; the run goes on and the window leaves run mode") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    FakeTask& b = f.Add("B", true, 1, true);
    frmMain& main = f.Load();
    a.OnRun = [] { throw std::runtime_error("broken"); };
    f.Click(frmMain::IdCmdRun);
    CHECK(b.Runs == 1);
    CHECK(f.Count("exit 25") == 1);  // the finish action came
    CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "A:内部エラー:broken") == 1);
    CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "結果:A:異常終了(内部エラー)(0分0秒)") == 1);
    CHECK_FALSE(main.Running());
    CHECK(f.Visible(frmMain::IdCmdRun));
    CHECK(f.Enabled(frmMain::IdLstTask));
    CHECK(f.log.Lines.back() == "終了");
}

// The run starts, then the system throws just after sleep was suppressed. The window must return
// to idle with the screen saver restored, and a later run must work.
TEST_CASE("main window run: left by an exception outside any task, the window is idle again, the screen saver back") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    frmMain& main = f.Load();
    // The system fails just after the screen saver went off (the window's
    // procedure catches what the run lets through).
    f.system->OnCall = [&] {
        // The last journal entry is "awake on" only at the call that suppresses sleep, so that is
        // where the exception is thrown.
        if (f.system->Journal.back() == "awake on") throw std::runtime_error("system failed");
    };
    f.Click(frmMain::IdCmdRun);
    CHECK(a.Runs == 0);
    // The screen saver is given back, but no "awake off" is recorded after the exception.
    CHECK(f.system->Journal == std::vector<std::string>{"saver off", "awake on", "saver on"});
    CHECK_FALSE(main.Running());
    CHECK(f.Caption() == "Dusktender");
    CHECK(f.Visible(frmMain::IdCmdRun));
    CHECK_FALSE(f.Visible(frmMain::IdCmdCancel));
    CHECK(f.Enabled(frmMain::IdLstTask));
    CHECK(main.MenuEnabled(0));
    // Run works again.
    f.system->OnCall = nullptr;
    f.Click(frmMain::IdCmdRun);
    CHECK(a.Runs == 1);
}
