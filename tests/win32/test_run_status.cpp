// What the main window shows of a run besides its caption: the status line
// (the running task and its time, the summary after, the last run's at
// start-up), the rows' marks and the taskbar button's progress.
#include <doctest/doctest.h>

#include <windows.h>

#include "MainWindowFixture.h"
#include "core/TaskOutcome.h"
#include "platform/MessagePump.h"
#include "platform/TextConv.h"
#include "platform/WindowBase.h"

using namespace dttest;
using dt::frmMain;

namespace {

std::string StatusText(frmMain& main) { return dt::GetWindowTextUtf8(main.Control(frmMain::IdLblStatus)); }

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_CASE("run status: the running task and its time, a mark per row, the taskbar; the marks go with an edit") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    FakeTask& b = f.Add("B", true, 1, true);
    FakeTask& c = f.Add("C", true, 2, true);
    f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
    frmMain& main = f.Load();
    std::string duringA, duringB, laterInB;
    a.OnRun = [&] { duringA = StatusText(main); };
    b.OnRun = [&] {
        duringB = StatusText(main);
        // The window's own timer moves the time on while the task runs.
        dt::PumpUntil([&] { return StatusText(main) != duringB; }, 50, 5000);
        laterInB = StatusText(main);
    };
    b.Outcome = {dt::TaskOutcome::ErrorExit, 2};
    c.Outcome = {dt::TaskOutcome::TimeLimit, 0};
    f.Click(frmMain::IdCmdRun);

    CHECK(duringA == "実行中 1/3: A(経過 0:00)");
    CHECK(duringB == "実行中 2/3: B(経過 0:00)");
    // A busy machine may deliver the first tick a second late.
    CHECK(laterInB != duringB);
    CHECK(laterInB.rfind("実行中 2/3: B(経過 0:0", 0) == 0);
    const std::string after = StatusText(main);
    CHECK(after.rfind("前回の実行 ", 0) == 0);
    CHECK(EndsWith(after, ": 3 件中 1 件正常終了、1 件エラー終了、1 件時間制限で終了"));
    CHECK(main.TaskList().Mark(0) == "✓");
    CHECK(main.TaskList().Mark(1) == "✗");
    CHECK(main.TaskList().Mark(2) == "△");
    CHECK(main.TaskList().Mark(3).empty());  // the finish row
    CHECK(main.TaskList().Text(0) == "A");   // drawn, not written into the row
    CHECK(f.system->Taskbar == std::vector<std::string>{"normal 0/3", "normal 1/3", "error 2/3", "error 3/3", "none"});

    // A tick taken off is an edit of the list: the marks go, the summary stays.
    main.TaskList().Select(1);
    SendMessageW(main.TaskList().Handle(), WM_KEYDOWN, VK_SPACE, 0);
    CHECK(main.TaskList().Mark(0).empty());
    CHECK(main.TaskList().Mark(2).empty());
    CHECK(StatusText(main) == after);
}

TEST_CASE("run status: at start-up the last run's record, ended, cut short or without an end; a click opens it") {
    MainFixture f;
    const std::string appData = MakeTempFolder();
    f.system->LocalAppData = appData;
    CreateDirectoryW(dt::Widen(appData + "\\Dusktender").c_str(), nullptr);
    const std::string file = appData + "\\Dusktender\\LastRun.log";
    const std::string run =
        "2026/12/12 23:00:05 実行\r\n2026/12/12 23:00:05 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/12 23:00:05 A実行:True\r\n2026/12/12 23:00:05 キャンセル:False\r\n2026/12/12 23:00:05 A実行\r\n"
        "2026/12/12 23:30:00 結果:A:正常終了(30分0秒)\r\n"
        "2026/12/12 23:30:00 B実行:True\r\n2026/12/12 23:30:00 キャンセル:False\r\n2026/12/12 23:30:00 B実行\r\n"
        "2026/12/13 01:00:00 結果:B:時間制限で終了(60分0秒)\r\n";
    const std::string closing =
        "2026/12/13 01:00:00 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/13 01:00:00 終了タスク実行:False\r\n2026/12/13 01:00:00 キャンセル:False\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {run + closing + "2026/12/13 01:34:00 全タスク完了\r\n",
         "前回の実行 12/12 23:00〜01:34: 2 件中 1 件正常終了、1 件時間制限で終了"},
        {run + "2026/12/13 01:10:00 実行が中断されました(Windowsの終了)\r\n",
         "前回の実行 12/12 23:00〜01:10: 2 件中 1 件正常終了、1 件時間制限で終了、実行が中断されました(Windowsの終了)"},
        {run, "前回の実行 12/12 23:00〜: 最後まで記録されていません"},
        {"2026/12/12 23:00:00 Dusktender起動\r\n", ""},  // no run in it: nothing to say
    };
    for (const auto& [record, line] : cases) {
        CAPTURE(line);
        WriteFileBytes(file, dt::ToAnsi(record));
        frmMain& main = f.Load();
        CHECK(StatusText(main) == line);
        f.main.reset();
    }
    frmMain& main = f.Load();
    SendMessageW(main.Handle(), WM_COMMAND, MAKEWPARAM(frmMain::IdLblStatus, STN_CLICKED),
                 reinterpret_cast<LPARAM>(main.Control(frmMain::IdLblStatus)));
    CHECK(f.Count("open as text " + file) == 1);
}

TEST_CASE("run status: the closing message adds the tasks that did not end normally, and only then") {
    struct Case {
        const char* what;
        bool failing;
        const char* message;
    };
    const Case cases[] = {
        {"all normal", false, "全てのタスクが完了しました。"},
        {"one failed", true,
         "全てのタスクが完了しました。\r\n1 件のタスクが正常に終了しませんでした。\r\n\r\n"
         "結果:A:終了(0分0秒)\r\n結果:B:エラー終了(終了コード2)(0分0秒)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        MainFixture f;
        f.Add("A", true, 0, true);
        FakeTask& b = f.Add("B", true, 1, true);
        f.store->Write("Dusktender", "Settings", "FinishAction", "4");
        f.Load();
        if (c.failing) b.Outcome = {dt::TaskOutcome::ErrorExit, 2};
        f.Click(frmMain::IdCmdRun);
        CHECK(f.system->Messages == std::vector<std::string>{c.message});
    }
}
