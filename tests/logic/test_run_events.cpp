/*
 * Round-trip tests for the run's event lines. RunEventLine turns each RunEvent into the text the
 * log shows. A RunEventReader fed the log line by line must give back exactly the events written
 * and skip every other line a run logs. The reader keeps state between lines. Once a task has
 * started, the tests expect it to take only that task's well-formed result or an interruption.
 * Tool output or task names that spell the run's own lines are therefore not read as run events.
 */
#include <doctest/doctest.h>

#include <vector>

#include "app/RunEvents.h"

using dt::Interruption;
using dt::RunEvent;
using dt::RunEventKind;
using dt::TaskOutcome;
using K = dt::RunEventKind;

namespace {

// Names a user may give a custom task or a plug-in, each spelling a line
// of the run or a piece of one.
const char* const kTrickyNames[] = {
    "終了タスク", "全タスク完了", "終了", "", "実行", "キャンセル", "結果:x:正常終了(0分0秒)",
    "実行が中断されました(ログオフ)", "スクリーンセーバーの起動抑止オプション", "{flag}", "a:b", "自動終了オプション",
};

// A whole run as the sequence writes it: every kind, every outcome, a
// ticked task run, one left out by キャンセル, one not ticked.
std::vector<RunEvent> WholeRun(const std::string& name) {
    // Each outcome kind appears once, some with a code, so every result line form is written and
    // read back.
    const TaskOutcome outcomes[] = {
        {TaskOutcome::Success, 0},        {TaskOutcome::ErrorExit, 3},   {TaskOutcome::StartFailed, 740},
        {TaskOutcome::Exception, 0xC0000005u}, {TaskOutcome::TimeLimit, 0}, {TaskOutcome::InternalError, 0},
        {TaskOutcome::Ended, 0},
    };
    // The whole-run sequence starts with the run's start and the screen saver option.
    std::vector<RunEvent> run{RunEvent::Of(K::RunStarted), RunEvent::Flagged(K::ScreenSaverOption, true)};
    uint64_t seconds = 0;
    for (const TaskOutcome& outcome : outcomes) {
        run.push_back(RunEvent::Task(K::TaskVisited, name, true));
        run.push_back(RunEvent::Flagged(K::CancelState, false));
        run.push_back(RunEvent::Task(K::TaskStarted, name));
        run.push_back(RunEvent::Ended(name, outcome, seconds));
        // The elapsed seconds used go 0, 61, 488, 3477, 24400, 170861, 1196088, passing an hour
        // and reaching seven digits.
        seconds = seconds * 7 + 61;
    }
    // An unticked visit comes first. Then a ticked one stopped by a true cancel state, whose
    // Cancelled result follows with no start line.
    run.push_back(RunEvent::Task(K::TaskVisited, name, false));
    run.push_back(RunEvent::Flagged(K::CancelState, false));
    run.push_back(RunEvent::Task(K::TaskVisited, name, true));
    run.push_back(RunEvent::Flagged(K::CancelState, true));
    run.push_back(RunEvent::Ended(name, {TaskOutcome::Cancelled, 0}, 0));
    for (const RunEvent& e : {RunEvent::Flagged(K::ScreenSaverOption, true), RunEvent::Flagged(K::FinishVisited, true),
                              RunEvent::Flagged(K::CancelState, false), RunEvent::Of(K::FinishStarted),
                              RunEvent::Of(K::AllTasksDone), RunEvent::Flagged(K::AutoEndOption, false),
                              RunEvent::Flagged(K::CancelState, false), RunEvent::Of(K::RunOver)})
        run.push_back(e);
    return run;
}

// What the reader makes of the lines, the run's other lines among them.
std::vector<RunEvent> ReadBack(const std::vector<std::string>& lines) {
    // One reader serves the whole list, because what it makes of a line depends on the lines
    // before.
    dt::RunEventReader reader;
    std::vector<RunEvent> events;
    for (const std::string& line : lines)
        if (auto event = reader.Next(line)) events.push_back(*event);
    return events;
}

// The writer's lines with what else a run logs between them: the lines of
// the run itself, and what a tool inside a task may say (any text at all,
// the run's own lines too).
std::vector<std::string> LinesWithNoise(const std::vector<RunEvent>& run) {
    // Lines the log holds before any run, which the reader must pass over.
    std::vector<std::string> lines{"SAGENo.:9", "TaskListInitialize終了"};
    for (const RunEvent& event : run) {
        lines.push_back(dt::RunEventLine(event));
        // The sleep line written after the screen saver option is no event.
        if (event.Kind == K::ScreenSaverOption) lines.push_back("スリープ抑止");
        // After each task start comes text a tool might print, including exact copies of the run's
        // own lines. The reader is inside the task then and must drop all of them.
        if (event.Kind == K::TaskStarted)
            for (const char* said : {"起動:cmd /c x", "全タスク完了", "終了タスク実行", "実行", "終了",
                                     "スクリーンセーバーの起動抑止オプション:True", "キャンセル:True"})
                lines.push_back(said);
    }
    return lines;
}

}  // namespace

TEST_CASE("run events: every kind the writer produces reads back as the same event, whatever the tasks are named") {
    for (const char* name : kTrickyNames) {
        CAPTURE(name);
        std::vector<RunEvent> record = WholeRun(name);
        // A second run in the same record, its window closed during a task.
        for (const RunEvent& e : {RunEvent::Of(K::RunStarted), RunEvent::Flagged(K::ScreenSaverOption, false),
                                  RunEvent::Task(K::TaskVisited, name, true), RunEvent::Flagged(K::CancelState, false),
                                  RunEvent::Task(K::TaskStarted, name), RunEvent::Cut(Interruption::WindowClosed),
                                  RunEvent::Cut(Interruption::LogOff), RunEvent::Cut(Interruption::Shutdown)})
            record.push_back(e);
        // The second run's three interruptions in a row must each read back as well.
        CHECK(ReadBack(LinesWithNoise(record)) == record);
    }
}

TEST_CASE("run events: the lines as the log shows them") {
    const std::pair<RunEvent, const char*> cases[] = {
        {RunEvent::Of(K::RunStarted), "実行"},
        {RunEvent::Flagged(K::ScreenSaverOption, true), "スクリーンセーバーの起動抑止オプション:True"},
        {RunEvent::Task(K::TaskVisited, "チェックディスク", false), "チェックディスク実行:False"},
        {RunEvent::Flagged(K::CancelState, true), "キャンセル:True"},
        {RunEvent::Task(K::TaskStarted, "{flag}"), "{flag}実行"},
        {RunEvent::Ended("チェックディスク", {TaskOutcome::ErrorExit, 3}, 3725),
         "結果:チェックディスク:エラー終了(終了コード3)(62分5秒)"},
        {RunEvent::Ended("x", {TaskOutcome::Exception, 0xC0000005u}, 1), "結果:x:異常終了(例外0xC0000005)(0分1秒)"},
        {RunEvent::Flagged(K::FinishVisited, false), "終了タスク実行:False"},
        {RunEvent::Of(K::FinishStarted), "終了タスク実行"},
        {RunEvent::Of(K::AllTasksDone), "全タスク完了"},
        {RunEvent::Flagged(K::AutoEndOption, true), "自動終了オプション:True"},
        {RunEvent::Of(K::ProgramEnding), "Dusktenderを終了します"},
        {RunEvent::Of(K::RunOver), "終了"},
        {RunEvent::Cut(Interruption::WindowClosed), "実行が中断されました(ウィンドウが閉じられた)"},
        {RunEvent::Cut(Interruption::LogOff), "実行が中断されました(ログオフ)"},
        {RunEvent::Cut(Interruption::Shutdown), "実行が中断されました(Windowsの終了)"},
    };
    // 3725 seconds is written "62分5秒": minutes are not folded into hours and seconds are not
    // padded. The name "{flag}" is copied as it is.
    for (const auto& [event, line] : cases) CHECK(dt::RunEventLine(event) == line);
}

TEST_CASE("run events: inside a task only its own result and an interruption count") {
    dt::RunEventReader reader;
    // Each of these four lines must yield an event before any task starts.
    for (const char* line : {"実行", "スクリーンセーバーの起動抑止オプション:False", "終了タスク実行:True", "キャンセル:False"})
        REQUIRE(reader.Next(line));
    // RunEventLine writes this same text for FinishStarted, yet here it must read as the start of
    // a task named 終了タスク.
    REQUIRE(reader.Next("終了タスク実行") == RunEvent::Task(K::TaskStarted, "終了タスク"));
    // Inside the task all of these yield nothing: run lines, another task's result, an unknown
    // outcome, a result without its time, an interruption with an unknown reason, and a new start.
    for (const char* line : {"全タスク完了", "終了タスク実行", "結果:別:正常終了(0分1秒)", "結果:終了タスク:何か(0分1秒)",
                             "結果:終了タスク:正常終了", "実行が中断されました(停電)", "実行"})
        CHECK_FALSE(reader.Next(line).has_value());
    // The running task's own result, with its time, is the line that ends the task.
    CHECK(reader.Next("結果:終了タスク:正常終了(0分1秒)") ==
          RunEvent::Ended("終了タスク", {TaskOutcome::Success, 0}, 1));
    CHECK(reader.Next("スクリーンセーバーの起動抑止オプション:False").has_value());
    // After the result the reader is outside any task again, and this text reads as FinishVisited.
    CHECK(reader.Next("終了タスク実行:True") == RunEvent::Flagged(K::FinishVisited, true));
}
