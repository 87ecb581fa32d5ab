#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "common/LogCapture.h"
#include "app/RunSequence.h"
#include "core/SettingsStore.h"
#include "core/TaskOutcome.h"
#include "core/basApps.h"
#include "common/FakeTask.h"
#include "tasks/ToolJobNotice.h"

using dttest::FakeTask;
using dttest::LogCapture;

namespace {

// A main window as the run sees it: rows with ticks, two option ticks, and
// a journal of what the run asked of it.
struct FakeWindow : dt::RunHost {
    std::vector<bool> ticks;  // task rows, then the finish row
    bool screenSaverOff = true, autoEnd = false, cancel = false, editMode = true;
    bool finishGoesAhead = true;  // false: the user stops it in its countdown
    std::vector<std::string> journal;
    std::function<void()> onFinish;
    uint32_t clock = 0;  // milliseconds; a task moves it on while it runs

    void SetEditMode(bool enabled) override { editMode = enabled; journal.push_back(enabled ? "edit" : "run"); }
    void SaveMainSettings() override { journal.push_back("save"); }
    void DoEvents() override {}
    int RowCount() override { return static_cast<int>(ticks.size()); }
    bool RowTicked(int row) override { return row >= 0 && row < RowCount() && ticks[row]; }
    // The rows as the tasks were placed (ListIndex): a row may hold two.
    std::vector<size_t> RowTasks(int row) override {
        std::vector<size_t> tasks;
        for (size_t j = 0; j < dt::TaskLists.size(); ++j)
            if (dt::TaskLists[j].ListIndex() == row) tasks.push_back(j);
        return tasks;
    }
    bool ScreenSaverOffTicked() override { return screenSaverOff; }
    bool AutoEndTicked() override { return autoEnd; }
    void SetScreenSaveActive(bool active) override { journal.push_back(active ? "saver on" : "saver off"); }
    void KeepSystemAwake(bool awake) override { journal.push_back(awake ? "awake on" : "awake off"); }
    uint32_t TickCount() override { return clock; }
    void SetCaption(const std::string& caption) override {
        journal.push_back("caption " + caption);
        if (onCaption) onCaption(caption);
    }
    std::function<void(const std::string&)> onCaption;
    std::vector<dt::RunProgress> progress;  // each as the run showed it
    void ShowRunProgress(const dt::RunProgress& shown) override { progress.push_back(shown); }
    bool CancelRequested() override { return cancel; }
    void ClearCancelRequested() override { cancel = false; }
    bool RunFinishAction() override {
        journal.push_back("finish");
        return finishGoesAhead;
    }
    void Unload() override { journal.push_back("unload"); }
};

struct RunFixture {
    LogCapture log;
    FakeWindow window;
    std::vector<std::shared_ptr<FakeTask>> tasks;
    RunFixture() { dt::ReleaseTaskLists(); }
    ~RunFixture() { dt::ReleaseTaskLists(); }
    FakeTask& Add(const char* name, int16_t row, bool ticked, bool exist = true) {
        tasks.push_back(std::make_shared<FakeTask>(name, exist, row));
        dt::AppendTask(tasks.back());
        if (row >= 0) {
            if (window.ticks.size() <= static_cast<size_t>(row)) window.ticks.resize(row + 1);
            window.ticks[row] = ticked;
        }
        return *tasks.back();
    }
    void FinishRow(bool ticked) { window.ticks.push_back(ticked); }
    std::vector<std::string> LogFrom(const std::string& first) {
        auto it = std::find(log.Lines.begin(), log.Lines.end(), first);
        return {it, log.Lines.end()};
    }
};

}  // namespace

TEST_CASE("run: ticked rows run in row order, each logged; finish action; back to idle") {
    RunFixture f;
    FakeTask& second = f.Add("B", 1, true);
    FakeTask& first = f.Add("A", 0, true);
    FakeTask& skipped = f.Add("C", 2, false);
    f.FinishRow(true);
    std::vector<std::string> order;
    first.OnRun = [&] { order.push_back("A"); };
    second.OnRun = [&] { order.push_back("B"); };
    dt::RunTaskSequence(f.window);
    CHECK(order == std::vector<std::string>{"A", "B"});
    CHECK(skipped.Runs == 0);
    CHECK(f.log.Lines == std::vector<std::string>{
                             "実行", "スクリーンセーバーの起動抑止オプション:True", "スクリーンセーバーの起動抑止",
                             "スリープ抑止", "A実行:True", "キャンセル:False", "A実行", "結果:A:終了(0分0秒)",
                             "B実行:True", "キャンセル:False", "B実行", "結果:B:終了(0分0秒)", "C実行:False",
                             "キャンセル:False", "スクリーンセーバーの起動抑止オプション:True",
                             "スクリーンセーバーの起動抑止解除", "スリープ抑止解除", "終了タスク実行:True",
                             "キャンセル:False", "終了タスク実行", "全タスク完了", "自動終了オプション:False",
                             "キャンセル:False", "終了"});
    CHECK(f.window.journal == std::vector<std::string>{"run", "save", "saver off", "awake on", "caption Aの実行中",
                                                       "caption Bの実行中", "saver on", "awake off", "finish",
                                                       "caption Dusktender", "edit"});
}

TEST_CASE("run: cancel during the first of three lets it finish and starts nothing after it") {
    RunFixture f;
    FakeTask& a = f.Add("A", 0, true);
    FakeTask& b = f.Add("B", 1, true);
    FakeTask& c = f.Add("C", 2, true);
    f.FinishRow(true);
    f.window.autoEnd = true;
    // A task that can stop what it started hears of the Cancel button through the run.
    bool heardBefore = true, heardAfter = false;
    a.OnRun = [&] {
        heardBefore = a.Running->CancelRequested();
        f.window.cancel = true;
        heardAfter = a.Running->CancelRequested();
    };
    dt::RunTaskSequence(f.window);
    CHECK_FALSE(heardBefore);
    CHECK(heardAfter);
    CHECK(a.Runs == 1);
    CHECK(b.Runs + c.Runs == 0);
    CHECK(f.LogFrom("B実行:True") ==
          std::vector<std::string>{"B実行:True", "キャンセル:True", "結果:B:中止(0分0秒)", "C実行:True",
                                   "キャンセル:True", "結果:C:中止(0分0秒)",
                                   "スクリーンセーバーの起動抑止オプション:True", "スクリーンセーバーの起動抑止解除",
                                   "スリープ抑止解除", "終了タスク実行:True", "キャンセル:True", "全タスク完了",
                                   "自動終了オプション:True", "キャンセル:True", "終了"});
    CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "finish") == 0);
    CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "unload") == 0);
    CHECK_FALSE(f.window.cancel);  // the next run starts afresh
}

TEST_CASE("run: options and edge cases") {
    SUBCASE("only the finish row ticked: tasks logged, none run, finish action runs") {
        RunFixture f;
        FakeTask& a = f.Add("A", 0, false);
        f.FinishRow(true);
        dt::RunTaskSequence(f.window);
        CHECK(a.Runs == 0);
        CHECK(f.LogFrom("A実行:False")[1] == "キャンセル:False");
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "finish") == 1);
    }
    SUBCASE("nothing ticked with auto end: the program still ends, after its last lines") {
        RunFixture f;
        f.Add("A", 0, false);
        f.FinishRow(false);
        f.window.autoEnd = true;
        dt::RunTaskSequence(f.window);
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "finish") == 0);
        CHECK(f.window.journal.back() == "unload");
        CHECK(f.LogFrom("自動終了オプション:True") ==
              std::vector<std::string>{"自動終了オプション:True", "キャンセル:False", "Dusktenderを終了します"});
    }
    SUBCASE("the finish action stopped in its countdown: the program stays, back to editing") {
        RunFixture f;
        f.Add("A", 0, true);
        f.FinishRow(true);
        f.window.autoEnd = true;
        f.window.finishGoesAhead = false;
        dt::RunTaskSequence(f.window);
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "unload") == 0);
        CHECK(f.window.journal.back() == "edit");
        CHECK(f.log.Lines.back() == "終了");
    }
    SUBCASE("screen saver option off: the saver is left alone") {
        RunFixture f;
        f.FinishRow(false);
        f.window.screenSaverOff = false;
        dt::RunTaskSequence(f.window);
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "saver off") == 0);
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "saver on") == 0);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "スクリーンセーバーの起動抑止オプション:False") == 2);
    }
    SUBCASE("a task that stopped existing is passed over without a line; two tasks on one row both run") {
        RunFixture f;
        FakeTask& gone = f.Add("G", 0, true, true);
        FakeTask& x = f.Add("X", 1, true);
        FakeTask& y = f.Add("Y", 1, true);
        f.FinishRow(false);
        gone.SetExist(false);
        dt::RunTaskSequence(f.window);
        CHECK(gone.Runs == 0);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "G実行:True") == 0);
        CHECK(x.Runs == 1);
        CHECK(y.Runs == 1);
    }
}

TEST_CASE("run: the list released while a task runs does not pull the task from under it") {
    RunFixture f;
    FakeTask& a = f.Add("A", 0, true);
    f.Add("B", 1, true);
    f.FinishRow(false);
    std::weak_ptr<FakeTask> watch = f.tasks[0];
    a.OnRun = [&] {
        f.tasks.clear();
        dt::ReleaseTaskLists();  // the window was closed during the run
        CHECK_FALSE(watch.expired());
    };
    dt::RunTaskSequence(f.window);
    CHECK(watch.expired());
}

TEST_CASE("run: one result line per ticked task, as it ends, with what it reported and how long it took") {
    RunFixture f;
    FakeTask& tool = f.Add("ツール", 0, true);
    FakeTask& plugin = f.Add("プラグイン", 1, true);
    f.Add("外した", 2, false);
    FakeTask& drives = f.Add("ドライブ毎", 3, true);
    FakeTask& failing = f.Add("起動不可", 4, true);
    f.FinishRow(true);
    // The clock is near its wrap: 2^32 ms after about 49.7 days.
    f.window.clock = 0xFFFFFFFFu - 1000;
    tool.Outcome = {dt::TaskOutcome::Success, 0};
    tool.OnRun = [&] {
        f.window.clock += 61'499;  // across the wrap; rounded down to 61 s
    };
    plugin.OnRun = [&] { f.window.clock += 500; };  // reports nothing; half a second rounds up
    drives.Outcome = {dt::TaskOutcome::TimeLimit, 0};
    drives.OnRun = [&] { f.window.clock += 3'600'000; };
    failing.Outcome = {dt::TaskOutcome::StartFailed, 2};
    dt::RunTaskSequence(f.window);
    // Each result right after its task's run, before the next task's first line.
    const std::pair<const char*, const char*> expected[] = {
        {"ツール", "結果:ツール:正常終了(1分1秒)"},
        {"プラグイン", "結果:プラグイン:終了(0分1秒)"},
        {"ドライブ毎", "結果:ドライブ毎:時間制限で終了(60分0秒)"},
        {"起動不可", "結果:起動不可:起動できませんでした(エラー2)(0分0秒)"},
    };
    for (const auto& [name, result] : expected) {
        CAPTURE(name);
        const auto lines = f.LogFrom(std::string(name) + "実行");
        REQUIRE(lines.size() >= 2);
        CHECK(lines[1] == result);
    }
    CHECK(std::count_if(f.log.Lines.begin(), f.log.Lines.end(),
                        [](const std::string& line) { return line.rfind("結果:", 0) == 0; }) == 4);
}

TEST_CASE("run: the system is kept awake from the start to just before the finish action, on every way out") {
    SUBCASE("a whole run: on before the first task, off before the finish action") {
        RunFixture f;
        FakeTask& a = f.Add("A", 0, true);
        f.FinishRow(true);
        a.OnRun = [&] { f.window.journal.push_back("A"); };
        dt::RunTaskSequence(f.window);
        CHECK(f.window.journal == std::vector<std::string>{"run", "save", "saver off", "awake on", "caption Aの実行中",
                                                           "A", "saver on", "awake off", "finish",
                                                           "caption Dusktender", "edit"});
    }
    SUBCASE("cancelled: released once, the finish action skipped") {
        RunFixture f;
        FakeTask& a = f.Add("A", 0, true);
        f.Add("B", 1, true);
        f.FinishRow(true);
        a.OnRun = [&] { f.window.cancel = true; };
        dt::RunTaskSequence(f.window);
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "awake on") == 1);
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "awake off") == 1);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "スリープ抑止解除") == 1);
    }
    SUBCASE("the run left by an exception (not a task's): released on the way out, and logged") {
        RunFixture f;
        f.Add("A", 0, true);
        f.FinishRow(true);
        f.window.onCaption = [](const std::string&) { throw std::runtime_error("window failed"); };
        CHECK_THROWS(dt::RunTaskSequence(f.window));
        CHECK(f.window.journal.back() == "awake off");
        CHECK(f.log.Lines.back() == "スリープ抑止解除");
    }
}

TEST_CASE("run: an exception from a task costs that task only: its line and result, and the run goes on") {
    RunFixture f;
    FakeTask& a = f.Add("A", 0, true);
    FakeTask& b = f.Add("B", 1, true);
    FakeTask& c = f.Add("C", 2, true);
    f.FinishRow(true);
    a.Outcome = {dt::TaskOutcome::Success, 0};  // what it would have returned
    a.OnRun = [] { throw std::runtime_error("task failed"); };
    b.OnRun = [] { throw 42; };  // not even a std::exception
    dt::RunTaskSequence(f.window);
    CHECK(c.Runs == 1);
    CHECK(f.LogFrom("A実行") == std::vector<std::string>{
                                   "A実行", "A:内部エラー:task failed", "結果:A:異常終了(内部エラー)(0分0秒)",
                                   "B実行:True", "キャンセル:False", "B実行", "B:内部エラー:不明な例外",
                                   "結果:B:異常終了(内部エラー)(0分0秒)", "C実行:True", "キャンセル:False", "C実行",
                                   "結果:C:終了(0分0秒)", "スクリーンセーバーの起動抑止オプション:True",
                                   "スクリーンセーバーの起動抑止解除", "スリープ抑止解除", "終了タスク実行:True",
                                   "キャンセル:False", "終了タスク実行", "全タスク完了", "自動終了オプション:False",
                                   "キャンセル:False", "終了"});
    CHECK(f.window.journal.back() == "edit");
    CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "finish") == 1);
}

TEST_CASE("run: a tool without a job of its own is said once in each run") {
    RunFixture f;
    FakeTask& a = f.Add("A", 0, true);
    FakeTask& b = f.Add("B", 1, true);
    f.FinishRow(false);
    std::vector<bool> first;
    a.OnRun = b.OnRun = [&] { first.push_back(dt::FirstToolWithoutJob()); };
    dt::FirstToolWithoutJob();  // said before the run (a tool started from a settings dialog)
    dt::RunTaskSequence(f.window);
    dt::RunTaskSequence(f.window);
    CHECK(first == std::vector<bool>{true, false, true, false});
}

TEST_CASE("run: the whole run's limit ends the running task, leaves the rest out as 中止, and the finish action comes") {
    struct Case {
        const char* what;
        uint32_t aTakes;   // ms
        bool bHitsLimit;   // B's tool is ended at the limit (its wait sees it)
    };
    const Case cases[] = {{"the limit passes inside B", 30'000, true}, {"the limit passes inside A", 61'000, false}};
    const std::string line = "実行全体の時間制限(1分)に達したため、残りのタスクを中止します";
    for (const Case& c : cases) {
        CAPTURE(c.what);
        RunFixture f;
        auto store = std::make_shared<dt::MemorySettingsStore>();
        const dt::Seam<dt::SettingsStore>::ScopedOverride storeSeam(dt::SettingsStoreSeam, store);
        store->Write("Dusktender", "Settings", "RunTimeLimit", "1");
        FakeTask& a = f.Add("A", 0, true);
        FakeTask& b = f.Add("B", 1, true);
        FakeTask& cc = f.Add("C", 2, true);
        f.FinishRow(true);
        f.window.clock = 0xFFFFFFFFu - 5'000;  // across the clock's wrap
        a.OnRun = [&] { f.window.clock += c.aTakes; };
        b.OnRun = [&] {
            // What a tool's wait does: it may wait only what is left, then ends the tool.
            CHECK(b.Running->RemainingMs() == 60'000u - c.aTakes);
            f.window.clock += 60'000 - c.aTakes;
            b.Running->NoteLimitReached();
            b.Outcome = {dt::TaskOutcome::TimeLimit, 0};
        };
        dt::RunTaskSequence(f.window);
        CHECK(a.Runs == 1);
        CHECK(b.Runs == (c.bHitsLimit ? 1 : 0));
        CHECK(cc.Runs == 0);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), line) == 1);
        const auto fromLimit = f.LogFrom(line);
        REQUIRE(fromLimit.size() >= 2);
        // Said by B's wait as it ends the tool, or by the run before B would start.
        CHECK(fromLimit[1] == (c.bHitsLimit ? "結果:B:時間制限で終了(0分30秒)" : "結果:B:中止(0分0秒)"));
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "結果:C:中止(0分0秒)") == 1);
        CHECK(std::count(f.log.Lines.begin(), f.log.Lines.end(), "結果:B:中止(0分0秒)") == (c.bHitsLimit ? 0 : 1));
        CHECK(std::count(f.window.journal.begin(), f.window.journal.end(), "finish") == 1);
    }
}

TEST_CASE("run: without RunTimeLimit the run has no limit") {
    RunFixture f;
    FakeTask& a = f.Add("A", 0, true);
    f.FinishRow(false);
    std::optional<uint32_t> during = 1;
    a.OnRun = [&] {
        during = a.Running->RemainingMs();
        f.window.clock += 100u * 60'000;
    };
    dt::RunTaskSequence(f.window);
    CHECK_FALSE(during.has_value());
    CHECK(std::none_of(f.log.Lines.begin(), f.log.Lines.end(),
                       [](const std::string& line) { return line.rfind("実行全体の時間制限", 0) == 0; }));
}

TEST_CASE("run: the window is shown how far the run has come, task by task, and when it is over") {
    RunFixture f;
    FakeTask& a = f.Add("A", 0, true);
    f.Add("外した", 1, false);
    FakeTask& c = f.Add("C", 2, true);
    f.Add("D", 3, true);
    f.FinishRow(false);
    f.window.clock = 5000;
    a.OnRun = [&] { f.window.clock += 2000; };
    c.OnRun = [&] {
        c.Outcome = {dt::TaskOutcome::ErrorExit, 1};
        f.window.cancel = true;  // D is then left out
    };
    dt::RunTaskSequence(f.window);
    std::vector<std::string> seen;
    for (const dt::RunProgress& p : f.window.progress) {
        std::string line = p.Over ? "over" : p.Number ? "run " + std::to_string(p.Number) + " " + p.Name + " at " +
                                                            std::to_string(p.TaskStart)
                                                      : "idle";
        line += " " + std::to_string(p.Results.size()) + "/" + std::to_string(p.Total);
        if (!p.Results.empty()) line += " last row " + std::to_string(p.Results.back().Row);
        seen.push_back(line);
    }
    std::string all;
    for (const std::string& line : seen) all += line + "; ";
    CAPTURE(all);
    CHECK(seen == std::vector<std::string>{"idle 0/3", "run 1 A at 5000 0/3", "idle 1/3 last row 0",
                                           "run 2 C at 7000 1/3 last row 0", "idle 2/3 last row 2", "idle 3/3 last row 3",
                                           "over 3/3 last row 3"});
    const auto& results = f.window.progress.back().Results;
    REQUIRE(results.size() == 3);
    CHECK(results[0].Kind == dt::ResultKind::Normal);
    CHECK(results[1].Kind == dt::ResultKind::ErrorExit);
    CHECK(results[1].Line == "結果:C:エラー終了(終了コード1)(0分0秒)");
    CHECK(results[2].Kind == dt::ResultKind::Cancelled);
}
