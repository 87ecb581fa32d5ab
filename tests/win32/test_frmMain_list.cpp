/*
 * Tests how the main window loads tasks and stored settings into rows, ticks and menu ticks. Also
 * covers how row and box clicks update the night plan and the buttons, and what SaveMainSettings
 * writes. The remaining cases check how a stored position is kept on screen and what closing the
 * window releases. Each case seeds a fresh MainFixture's store and fake tasks before Load. Rows
 * follow list order with the finish row last. Positions are stored in twips, which the checks
 * assume is 15 per pixel.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>

#include "MainWindowFixture.h"
#include "app/BuiltinTaskCreation.h"
#include "core/AppSettings.h"
#include "platform/Twips.h"

using namespace dttest;
using dt::frmMain;


// Of the nine tasks (plug, six built-ins, two custom), only plug and the enabled custom one are
// usable. So the finish row lands at index 2, and a custom task's row gets the (User) suffix.
TEST_CASE("main window: first start shows existing tasks in list order and a ticked finish row") {
    MainFixture f;
    f.Add("plug", true);
    // Adds the built-in tasks to the count of all tasks, though none appears as a row.
    dt::CreateBuiltinTasks();  // none of them exists here
    f.Add("mine", true, -1, true, dt::KindCustom);
    f.Add("unused slot", false, -1, false, dt::KindCustom);
    frmMain& main = f.Load();
    CHECK(f.Rows() == std::vector<std::string>{"plug", "mine(User)", "シャットダウン"});
    CHECK(main.FinishRow() == 2);
    // mine was added ticked, and its tick shows on its row.
    CHECK(main.TaskList().Checked(1));
    // With nothing stored, the finish row starts ticked.
    CHECK(main.TaskList().Checked(2));
    CHECK(main.TaskList().Selected() == 0);
    // With nothing stored, the screen-saver option is on and auto end is off.
    CHECK(main.MenuChecked(frmMain::IdMnuScreenSaverOff));
    CHECK_FALSE(main.MenuChecked(frmMain::IdMnuAutoEnd));
    CHECK(f.log.Lines.front() == "TaskListInitialize開始");
    CHECK(f.log.Lines.back() == "TaskListInitialize終了");
    // One line per task: the built-in ones are logged as missing.
    CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "チェックディスク:なし") == 1);
    CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "mine:あり") == 1);
    CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "全タスク数:9") == 1);
    CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "使用できるタスク数:2") == 1);
}

// Each case maps a stored FinishAction and Force to the finish row's label. Action 9 and a
// non-numeric value both give the plain default label, and "junk" as Force does not force.
TEST_CASE("main window: stored global settings and the finish label") {
    struct Case {
        const char* action;
        const char* force;
        const char* label;
    };
    const Case cases[] = {{"0", "True", "シャットダウン(強制)"}, {"2", "False", "ログオフ"},
                          {"4", "True", "メッセージ表示"},     {"9", "True", "シャットダウン"},
                          {"junk", "junk", "シャットダウン"}};
    for (const Case& c : cases) {
        CAPTURE(c.action);
        MainFixture f;
        f.store->Write("Dusktender", "Settings", "FinishAction", c.action);
        f.store->Write("Dusktender", "Settings", "Force", c.force);
        f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
        // "0" reads as off, and "TRUE" as on, so the case of the letters does not matter.
        f.store->Write("Dusktender", "Settings", "ScreenSaverOff", "0");
        f.store->Write("Dusktender", "Settings", "AutoEnd", "TRUE");
        frmMain& main = f.Load();
        // No tasks were added, so the finish row is the only row.
        CHECK(f.Rows() == std::vector<std::string>{c.label});
        CHECK_FALSE(main.TaskList().Checked(0));
        CHECK_FALSE(main.MenuChecked(frmMain::IdMnuScreenSaverOff));
        CHECK(main.MenuChecked(frmMain::IdMnuAutoEnd));
        // Nothing ticked: Run is disabled; the finish row is selected, so no move.
        CHECK_FALSE(f.Enabled(frmMain::IdCmdRun));
        CHECK_FALSE(f.Enabled(frmMain::IdCmdMoveUp));
        CHECK_FALSE(f.Enabled(frmMain::IdCmdMoveDown));
    }
}

// Task a sits at row 0 and b at row 1, both unticked, so the finish row is row 2.
TEST_CASE("main window: row clicks tick the plan and set the Run button; the finish row changes no task") {
    MainFixture f;
    f.Add("a", true, 0, false);
    f.Add("b", true, 1, false);
    f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
    frmMain& main = f.Load();
    CHECK_FALSE(f.Enabled(frmMain::IdCmdRun));
    // Move Up is enabled with row 0 selected. The impossible move is refused with a beep instead.
    CHECK(f.Enabled(frmMain::IdCmdMoveUp));

    main.TaskList().SetChecked(1, true);
    main.TaskList().Select(1);
    // RowClick copies the selected row's box into the plan and re-evaluates Run.
    main.RowClick();
    CHECK(main.Night().Rows().Ticked(1));
    CHECK(f.Enabled(frmMain::IdCmdRun));

    main.TaskList().SetChecked(1, false);
    main.TaskList().SetChecked(2, true);
    main.TaskList().Select(2);
    main.RowClick();
    // A click on the finish row does not resync task rows, so row 1's plan tick stays set although
    // its box was cleared.
    CHECK(main.Night().Rows().Ticked(1));  // the click was on the finish row
    CHECK_FALSE(main.Night().Rows().Ticked(0));
    CHECK(f.Enabled(frmMain::IdCmdRun));
    // With the finish row selected, no move is offered.
    CHECK_FALSE(f.Enabled(frmMain::IdCmdMoveDown));
}

TEST_CASE("main window: a click on a row's box toggles its tick and runs the row rule") {
    MainFixture f;
    FakeTask& a = f.Add("a", true, 0, false);
    frmMain& main = f.Load();
    // A click in the mark's column, before the box, is no click on the box.
    const RECT box = main.TaskList().BoxRect(0);
    // Six pixels left of the box is still on the row, but outside the box, so nothing toggles.
    const LPARAM beside = MAKELPARAM(box.left - 6, (box.top + box.bottom) / 2);
    SendMessageW(main.TaskList().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, beside);
    SendMessageW(main.TaskList().Handle(), WM_LBUTTONUP, 0, beside);
    CHECK_FALSE(main.TaskList().Checked(0));
    const LPARAM point = MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    SendMessageW(main.TaskList().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(main.TaskList().Handle(), WM_LBUTTONUP, 0, point);
    CHECK(main.TaskList().Checked(0));
    CHECK(main.Night().Rows().Ticked(0));
    // Space toggles the selected row's box through the same rule as a click.
    SendMessageW(main.TaskList().Handle(), WM_KEYDOWN, VK_SPACE, 0);
    CHECK_FALSE(main.TaskList().Checked(0));
    CHECK_FALSE(main.Night().Rows().Ticked(0));
    // Saving writes the plan's tick into the task, so a cleared plan tick leaves the task not
    // run-enabled.
    main.SaveMainSettings();
    CHECK_FALSE(a.RunEnabled());
}

TEST_CASE("main window: saving writes ticks of shown tasks, the global settings and the position") {
    MainFixture f;
    FakeTask& shown = f.Add("shown", true, 0, false);
    // The hidden task is not shown, so saving must not touch it.
    FakeTask& hidden = f.Add("hidden", false, 3, true);
    frmMain& main = f.Load();
    f.Tick(0, true);
    // An unticked finish row is stored as RunShutdown False.
    f.Tick(main.FinishRow(), false);
    // Finish action 3 with force, stored as FinishAction 3 and Force True.
    main.Night().SetFinish({3, true});
    main.SetMenuChecked(frmMain::IdMnuAutoEnd, true);
    SetWindowPos(main.Handle(), nullptr, 150, 75, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    main.SaveMainSettings();
    CHECK(shown.RunEnabled());
    CHECK(shown.Saves == 1);
    CHECK(hidden.Saves == 0);
    auto read = [&](const char* section, const char* key) {
        return f.store->Read("Dusktender", section, key, "<absent>");
    };
    CHECK(read("Settings", "RunShutdown") == "False");
    CHECK(read("Settings", "FinishAction") == "3");
    CHECK(read("Settings", "Force") == "True");
    // The screen-saver option is on from load and is written as True.
    CHECK(read("Settings", "ScreenSaverOff") == "True");
    CHECK(read("Settings", "AutoEnd") == "True");
    // The saved position is converted to twips, e.g. 150 px * 15 = 2250.
    CHECK(read("WindowPos", "frmMain_Left") == std::to_string(150 * 15));  // 96 DPI: 15 twips a pixel
    CHECK(read("WindowPos", "frmMain_Top") == std::to_string(75 * 15));
    // Only the position is saved, never the size.
    CHECK(read("WindowPos", "frmMain_Width") == "<absent>");
    CHECK(read("WindowPos", "frmMain_Height") == "<absent>");
}

// A stored position in twips is placed on screen: 1500 and 750 become 100 and 50 px. A left far
// beyond the screen puts the right edge at the screen edge, negative values clamp to 0, and a
// damaged value leaves its coordinate where it is unplaced. With a huge stored width the expected
// left is 0, while the window keeps its designed size.
TEST_CASE("main window: stored position is kept on the screen, size never changes") {
    struct Case {
        const char* left;
        const char* top;
        const char* width;
        int expectLeft;  // pixels; -1: flush with the right edge; -2: where it is with nothing stored
        int expectTop;   // pixels; -2: where it is with nothing stored
    };
    const Case cases[] = {{"1500", "750", nullptr, 100, 50},
                          {"999999", "750", nullptr, -1, 50},
                          {"-45000", "-45000", nullptr, 0, 0},
                          {"1500", "750", "99999999", 0, 50},
                          {"x", "", nullptr, -2, -2},
                          // Half a number is damaged too, each value on its own.
                          {"1500x", "750", nullptr, -2, 50},
                          {"1500", "750x", nullptr, 100, -2}};
    // The position a window takes with nothing stored, for the cases marked -2.
    RECT unplaced{};
    {
        MainFixture f;
        GetWindowRect(f.Load().Handle(), &unplaced);
    }
    for (const Case& c : cases) {
        CAPTURE(c.left);
        MainFixture f;
        f.store->Write("Dusktender", "WindowPos", "frmMain_Left", c.left);
        f.store->Write("Dusktender", "WindowPos", "frmMain_Top", c.top);
        if (c.width) f.store->Write("Dusktender", "WindowPos", "frmMain_Width", c.width);
        frmMain& main = f.Load();
        RECT r{};
        GetWindowRect(main.Handle(), &r);
        RECT client{};
        GetClientRect(main.Handle(), &client);
        // The stored width never changes the client area, which keeps the designed 4335 by 3705
        // twips.
        CHECK(client.right == dt::TwipsToPixelsX(4335));  // the designed size is the client area's
        CHECK(client.bottom == dt::TwipsToPixelsY(3705));
        const int screen = GetSystemMetrics(SM_CXSCREEN);
        if (c.expectLeft == -1) CHECK(r.right == screen);
        else CHECK(r.left == (c.expectLeft == -2 ? unplaced.left : c.expectLeft));
        CHECK(r.top == (c.expectTop == -2 ? unplaced.top : c.expectTop));
    }
}

TEST_CASE("main window: unload saves, releases every task and ends the program") {
    MainFixture f;
    f.Add("a", true, 0, false);
    frmMain& main = f.Load();
    main.TaskList().SetChecked(0, true);
    // The fixture drops its own reference first, so expiry proves the window side released the
    // task.
    std::weak_ptr<FakeTask> watch = f.tasks[0];
    f.tasks.clear();
    SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
    CHECK(f.unloads == 1);
    CHECK(dt::TaskLists.empty());
    CHECK(watch.expired());
    // The ticked finish row is saved on close as RunShutdown True.
    CHECK(f.store->Read("Dusktender", "Settings", "RunShutdown", "") == "True");
}

TEST_CASE("main window: the list's label shows its whole text on one line in the window's font") {
    MainFixture f;
    frmMain& main = f.Load();
    HWND label = main.Control(frmMain::IdLabel);
    CHECK((GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK) == SS_LEFTNOWORDWRAP);
    RECT client{};
    GetClientRect(label, &client);
    HDC dc = GetDC(label);
    // Measures in the label's own font, so the size matches what the label draws.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT need{0, 0, 0, 0};
    // DT_CALCRECT only measures the text and draws nothing.
    DrawTextW(dc, L"実行するタスク(&K)", -1, &need, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    CHECK(need.right <= client.right);
    CHECK(need.bottom <= client.bottom);
}
