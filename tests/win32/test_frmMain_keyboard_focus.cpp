/*
 * Tests the main window's keyboard and focus handling, the icons its dialogs share, the
 * custom-task menu ticks kept by Settings, what closing mid-run gives back, and when a check list
 * box's window is destroyed. Each case builds a fresh MainFixture and seeds fake tasks and stored
 * settings before Load, because Load reads them. The case then drives the window with posted
 * messages drained by Pump, or with fixture clicks. It checks focus, run counts, menu state or the
 * system journal.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <memory>

#include "MainWindowFixture.h"
#include "platform/DisplayMetrics.h"
#include "ModalScript.h"
#include "app/TaskListBuild.h"
#include "app/frmFinish.h"
#include "platform/ProgramFolder.h"
#include "platform/TextConv.h"
#include "usertasks/basCustom.h"

using namespace dttest;
using dt::frmMain;

namespace {

// The main window shown and active, as after start-up.
frmMain& LoadActive(MainFixture& f) {
    // Load creates the window. Showing it and making it foreground and active lets GetFocus report
    // focus as a user would see it.
    frmMain& main = f.Load();
    ShowWindow(main.Handle(), SW_SHOW);
    SetForegroundWindow(main.Handle());
    SetActiveWindow(main.Handle());
    // Drains the activation messages so the caller's first focus check sees their effect.
    Pump();
    return main;
}

}  // namespace

// Each case posts the character 'r' to the focused control, or to the window itself when nothing
// has focus. Only the WM_SYSCHAR case, an Alt chord, should reach the Run command and run the
// ticked task once.
TEST_CASE("main window keyboard: the list has the focus at load; a bare letter never presses a button") {
    struct Case {
        const char* what;
        int focusId;  // 0: no control has the focus
        UINT message;
        bool runs;
    };
    const Case cases[] = {
        {"R on the list", frmMain::IdLstTask, WM_CHAR, false},
        {"R on a button", frmMain::IdCmdSetting, WM_CHAR, false},
        {"R with no control focused", 0, WM_CHAR, false},
        {"Alt+R on a button", frmMain::IdCmdSetting, WM_SYSCHAR, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        MainFixture f;
        FakeTask& a = f.Add("A", true, 0, true);
        // Stored before Load, so the finish row starts unticked and only task A is planned.
        f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
        frmMain& main = LoadActive(f);
        // Checked before any case moves the focus: the list gets it at load.
        CHECK(GetFocus() == main.TaskList().Handle());
        // SetFocus(nullptr) takes keyboard focus from every window of the thread, which is the "no
        // control" case.
        SetFocus(c.focusId ? main.Control(c.focusId) : nullptr);
        HWND target = c.focusId ? main.Control(c.focusId) : main.Handle();
        // Bit 29 of lParam, 0x20000000, is the context code Win32 sets while Alt is held. Plain
        // characters carry none.
        PostMessageW(target, c.message, 'r', c.message == WM_SYSCHAR ? 0x20000000 : 0);
        Pump();
        // Runs counts calls into the fake task, so 1 means the key reached Run.
        CHECK(a.Runs == (c.runs ? 1 : 0));
    }
}

// Focus must return to the Move Down button after the Settings dialog is cancelled, and to the
// list after a run that disabled it.
TEST_CASE("main window focus: back where it was after a dialog and after a run") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
    frmMain& main = LoadActive(f);
    SetFocus(main.Control(frmMain::IdCmdMoveDown));

    // With the finish row selected, Settings opens the dialog that the script cancels.
    main.TaskList().Select(main.FinishRow());
    {
        ModalScript script({ClickIn(L"DusktenderForm", "終了動作の設定", IDCANCEL)});
        f.Click(frmMain::IdCmdSetting);
        CHECK(script.Done());
    }
    // Lets the messages queued while the dialog closed restore the focus before it is checked.
    Pump();
    CHECK(GetFocus() == main.Control(frmMain::IdCmdMoveDown));

    main.TaskList().Select(0);
    SetFocus(main.TaskList().Handle());
    f.Click(frmMain::IdCmdRun);  // the list is disabled while it runs
    CHECK(a.Runs == 1);
    CHECK(GetFocus() == main.TaskList().Handle());
}

TEST_CASE("main window: its dialogs carry its icon") {
    MainFixture f;
    frmMain& main = f.Load();
    const LRESULT icon = SendMessageW(main.Handle(), WM_GETICON, ICON_BIG, 0);
    CHECK(icon != 0);
    // The dialog is loaded with the main window as its owner, so it can take that window's icons.
    dt::frmFinish dialog;
    REQUIRE(dialog.Load(main.Handle(), dt::FinishChoice{}));
    CHECK(SendMessageW(dialog.Handle(), WM_GETICON, ICON_BIG, 0) == icon);
    // Each size its own image: the title bar's small one is not the large one shrunk.
    const LRESULT small = SendMessageW(main.Handle(), WM_GETICON, ICON_SMALL, 0);
    CHECK(small != 0);
    CHECK(small != icon);
    CHECK(SendMessageW(dialog.Handle(), WM_GETICON, ICON_SMALL, 0) == small);
    ICONINFO info{};
    REQUIRE(GetIconInfo(reinterpret_cast<HICON>(small), &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    // The small icon is its own image at the system DPI, e.g. 16 * 144 / 96 = 24 pixels at 144
    // DPI.
    CHECK(bitmap.bmWidth == MulDiv(16, dt::SystemDpi(), 96));
    // GetIconInfo hands back bitmaps that the caller must delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

// Slots 2 and 7 are marked Usual in the in-memory ini. After Settings, menu items 1 to 9 must be
// ticked for those two only.
TEST_CASE("main window: Settings keeps the ticks of the custom-task menu items") {
    MainFixture f;
    auto ini = std::make_shared<dt::MemoryIniFile>();
    // The override holds while iniSeam lives, so BuildTaskLists reads this in-memory file.
    const auto iniSeam = dt::CustomIniSeam.Override(ini);
    const std::string file = dt::CustomTaskIniPathIn(dt::ProgramFolder());
    for (const char* slot : {"2", "7"}) {
        ini->WriteIniString(slot, "Usual", "True", file);
        ini->WriteIniString(slot, "TaskName", std::string("片付け") + slot, file);
    }
    dt::BuildTaskLists();
    frmMain& main = f.Load();
    const int item1 = frmMain::IdMnuTaskCustomTaskUsual1;
    main.TaskList().Select(-1);  // no row: only the menu is relabelled
    f.Click(frmMain::IdCmdSetting);
    for (int k = 1; k <= 9; ++k) {
        CAPTURE(k);
        // Item k has the id item1 + k - 1, so slot 2 is item1 + 1.
        CHECK(main.MenuChecked(item1 + k - 1) == (k == 2 || k == 7));
    }
    wchar_t caption[64] = {};
    GetMenuStringW(GetMenu(main.Handle()), item1 + 1, caption, 64, MF_BYCOMMAND);
    CHECK(dt::Narrow(caption) == "片付け2(&2)");
}

// The window is closed from inside the task's run. The unload itself must restore the screen saver
// and sleep, before the run loop resumes.
TEST_CASE("main window: closed during a run, it gives the session its screen saver and its sleep back") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    frmMain& main = f.Load();
    std::vector<std::string> atClose;
    a.OnRun = [&] {
        SendMessageW(main.Handle(), WM_CLOSE, 0, 0);
        // Copied right after WM_CLOSE returns, so the journal shows what the unload did, not what
        // the run's own end would add.
        atClose = f.system->Journal;
    };
    f.Click(frmMain::IdCmdRun);
    CHECK(f.unloadsDuringRun == 1);
    // Given back by the unload itself: the program ends right after it.
    CHECK(atClose == std::vector<std::string>{"saver off", "awake on", "saver on", "awake off"});
    CHECK(std::find(f.log.Lines.begin(), f.log.Lines.end(), "スクリーンセーバーの起動抑止解除") != f.log.Lines.end());
    CHECK(std::find(f.log.Lines.begin(), f.log.Lines.end(), "スリープ抑止解除") != f.log.Lines.end());
}

// Destroying a CheckListBox destroys its attached window. If the parent is destroyed first, the
// list must let go of its handle and items.
TEST_CASE("check list box: its window goes with it, and the window may go first") {
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    REQUIRE(parent);
    auto makeList = [parent] {
        return CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | dt::CheckListBox::Style, 0, 0, 100, 100, parent,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    };
    HWND first = makeList();
    {
        dt::CheckListBox list;
        REQUIRE(list.Attach(first));
        list.AddItem("x", 0, true);
    }
    // The list left scope, so its window is gone.
    CHECK_FALSE(IsWindow(first));

    dt::CheckListBox second;
    REQUIRE(second.Attach(makeList()));
    DestroyWindow(parent);  // the list's window goes with its parent
    // The destroyed window cleared the handle and the item count.
    CHECK(second.Handle() == nullptr);
    CHECK(second.Count() == 0);
}
