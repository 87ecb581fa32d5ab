/*
 * Tests how the saved run record, stamped text lines, is judged at the next start.
 * UnfinishedRunLine names the last run's start stamp and the record's last line when that run
 * never reached an end. LastRunReport and RunReportText sum up the last run. A run counts as ended
 * by 全タスク完了, by the finish task's start or by an interruption line read outside a task. The same
 * words said inside a task, or a task named like them, do not end it.
 */
#include <doctest/doctest.h>

#include "app/RunEvents.h"
#include "app/RunRecordRules.h"

namespace {

std::string Record(std::initializer_list<const char*> lines) {
    std::string text;
    // Every line, the last too, gets CRLF, so an empty argument adds an empty line.
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

}  // namespace

TEST_CASE("the interruption line names why the run was cut short") {
    using dt::RunEvent;
    CHECK(dt::RunEventLine(RunEvent::Cut(dt::Interruption::WindowClosed)) == "実行が中断されました(ウィンドウが閉じられた)");
    CHECK(dt::RunEventLine(RunEvent::Cut(dt::Interruption::LogOff)) == "実行が中断されました(ログオフ)");
    CHECK(dt::RunEventLine(RunEvent::Cut(dt::Interruption::Shutdown)) == "実行が中断されました(Windowsの終了)");
}

TEST_CASE("a record whose last run has no end: the next start names its start and last line") {
    const std::string cut = Record({"2026/12/13 22:00:00 SAGENo.:9", "2026/12/13 22:30:00 実行",
                                    "2026/12/13 22:30:01 A実行:True", "2026/12/13 22:30:01 キャンセル:False",
                                    "2026/12/13 22:30:01 A実行", "2026/12/13 22:30:02 起動:cmd /c x", ""});
    // The start is the stamp of the stamped 実行 line. The last record is the last non-empty line,
    // so the trailing empty line is passed over.
    CHECK(dt::UnfinishedRunLine(cut) ==
          "前回の実行(2026/12/13 22:30:00)は最後まで記録されていません。最後の記録:2026/12/13 22:30:02 起動:cmd /c x");

    // The rest of the run as the sequence writes it once task A has ended.
    const std::string closing =
        Record({"2026/12/13 23:00:00 結果:A:正常終了(29分58秒)", "2026/12/13 23:00:00 スクリーンセーバーの起動抑止オプション:False",
                "2026/12/13 23:00:00 スリープ抑止解除", "2026/12/13 23:00:00 終了タスク実行:True",
                "2026/12/13 23:00:00 キャンセル:False"});
    struct Case {
        const char* what;
        std::string text;
        bool unfinished;
    };
    // Only the last run is judged, so an ended run before a cut one does not help. LF-only endings
    // are read too. A record with no stamped 実行 gives no line.
    const Case cases[] = {
        {"completed", cut + closing + Record({"2026/12/13 23:00:01 全タスク完了"}), false},
        {"finish action reached", cut + closing + Record({"2026/12/13 23:00:00 終了タスク実行"}), false},
        {"interrupted during the task", cut + Record({"2026/12/13 23:00:00 実行が中断されました(ログオフ)"}), false},
        {"the run's last lines said inside the task",
         cut + Record({"2026/12/13 23:00:00 全タスク完了", "2026/12/13 23:00:00 終了タスク実行"}), true},
        {"an ended run, then a second run cut short",
         Record({"2026/12/13 21:00:00 実行", "2026/12/13 21:10:00 全タスク完了", "2026/12/13 21:10:00 終了"}) + cut,
         true},
        {"LF only", "2026/12/13 22:30:00 実行\n2026/12/13 22:30:02 起動:x\n", true},
        {"no run at all", Record({"2026/12/13 22:00:00 SAGENo.:9"}), false},
        {"empty file", "", false},
        {"a line 実行 that is not stamped", Record({"実行", "x"}), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        CHECK(dt::UnfinishedRunLine(c.text).has_value() == c.unfinished);
    }
}

TEST_CASE("a run killed during a task whose name spells a line of the run is not recorded to its end") {
    // Names that spell the run's own lines, plus the empty name.
    for (const std::string name : {"終了タスク", "全タスク完了", "終了", "実行が中断されました(ログオフ)", ""}) {
        CAPTURE(name);
        const std::string killed =
            Record({"2026/12/14 18:31:00 実行", "2026/12/14 18:31:00 スクリーンセーバーの起動抑止オプション:False",
                    "2026/12/14 18:31:00 スリープ抑止"}) +
            "2026/12/14 18:31:00 " + name + "実行:True\r\n" + "2026/12/14 18:31:00 キャンセル:False\r\n" +
            "2026/12/14 18:31:00 " + name + "実行\r\n" + Record({"2026/12/14 18:31:01 起動:ping -n 60 localhost"});
        CHECK(dt::UnfinishedRunLine(killed).has_value());
        const auto report = dt::LastRunReport(killed);
        REQUIRE(report);
        // The report gives the start as month/day hour:minute, seconds dropped, and no tally for a
        // run without an end.
        CHECK(dt::RunReportText(*report) == "前回の実行 12/14 18:31〜: 最後まで記録されていません");
        // The same task's run that went on to its result and the run's end.
        const std::string ended = killed + "2026/12/14 18:40:00 結果:" + name + ":正常終了(9分0秒)\r\n" +
                                  Record({"2026/12/14 18:40:00 スクリーンセーバーの起動抑止オプション:False",
                                          "2026/12/14 18:40:00 終了タスク実行:False", "2026/12/14 18:40:00 キャンセル:False",
                                          "2026/12/14 18:40:00 全タスク完了"});
        CHECK_FALSE(dt::UnfinishedRunLine(ended).has_value());
        // With the result and 全タスク完了 outside the task, the report has the end time and one normal
        // result out of one.
        CHECK(dt::RunReportText(*dt::LastRunReport(ended)) == "前回の実行 12/14 18:31〜18:40: 1 件中 1 件正常終了");
    }
}

TEST_CASE("a task without a name does not pass for the run's start") {
    const std::string text =
        Record({"2026/12/13 22:30:00 実行", "2026/12/13 22:30:01 実行:True", "2026/12/13 22:30:01 キャンセル:False",
                "2026/12/13 22:30:01 実行", "2026/12/13 22:30:05 起動:x"});
    // A task with an empty name writes "実行:True" and a bare "実行". The start must stay the first
    // 実行, not the later bare one.
    CHECK(dt::UnfinishedRunLine(text) ==
          "前回の実行(2026/12/13 22:30:00)は最後まで記録されていません。最後の記録:2026/12/13 22:30:05 起動:x");
}
