#include <doctest/doctest.h>

#include "app/RunRecordRules.h"
#include "app/RunReport.h"

using dt::ResultKind;

TEST_CASE("run report: outcomes as the result lines write them, counted by kind") {
    const std::pair<const char*, ResultKind> cases[] = {
        {"正常終了", ResultKind::Normal},
        {"終了", ResultKind::Normal},  // a task that reports nothing ended as it should
        {"エラー終了(終了コード3)", ResultKind::ErrorExit},
        {"起動できませんでした(エラー2)", ResultKind::StartFailed},
        {"異常終了(例外0xC0000005)", ResultKind::Fault},
        {"異常終了(内部エラー)", ResultKind::Fault},
        {"時間制限で終了", ResultKind::TimeLimit},
        {"中止", ResultKind::Cancelled},
    };
    for (const auto& [text, kind] : cases) {
        CAPTURE(text);
        const auto outcome = dt::ReadTaskOutcomeText(text);
        REQUIRE(outcome);
        CHECK(dt::KindOf(outcome->What) == kind);
        CHECK(dt::TaskOutcomeText(*outcome) == text);
    }
    // Only what the result line writes: a crash line's words are no task's outcome.
    for (const char* text : {"何か", "異常終了(例外0xC0000005、アドレス0x00401000)", "エラー終了(終了コード)",
                             "エラー終了(終了コード-1)", "異常終了(例外0xc0000005)", "正常終了(0分1秒)"}) {
        CAPTURE(text);
        CHECK_FALSE(dt::ReadTaskOutcomeText(text).has_value());
    }

    CHECK(dt::TallyText({}) == "実行したタスクはありません");
    CHECK(dt::TallyText({ResultKind::Normal, ResultKind::TimeLimit, ResultKind::Normal, ResultKind::Normal,
                         ResultKind::Normal}) == "5 件中 4 件正常終了、1 件時間制限で終了");
    CHECK(dt::TallyText({ResultKind::Cancelled, ResultKind::Fault, ResultKind::ErrorExit}) ==
          "3 件中 0 件正常終了、1 件エラー終了、1 件異常終了、1 件中止");
}

TEST_CASE("run report: the running task's line, its time, and the rows' marks") {
    CHECK(dt::RunningStatusText(2, 5, "スキャンディスク", 754) == "実行中 2/5: スキャンディスク(経過 12:34)");
    CHECK(dt::ElapsedText(0) == "0:00");
    CHECK(dt::ElapsedText(3599) == "59:59");
    CHECK(dt::ElapsedText(3723) == "1:02:03");
    CHECK(dt::ResultMark(ResultKind::Normal) == "✓");
    CHECK(dt::ResultMark(ResultKind::StartFailed) == "✗");
    CHECK(dt::ResultMark(ResultKind::TimeLimit) != dt::ResultMark(ResultKind::Cancelled));
    // A row of several tasks shows the heaviest result, in either order.
    CHECK(dt::HeavierResult(ResultKind::Normal, ResultKind::Fault) == ResultKind::Fault);
    CHECK(dt::HeavierResult(ResultKind::ErrorExit, ResultKind::TimeLimit) == ResultKind::ErrorExit);
    CHECK(dt::HeavierResult(ResultKind::Cancelled, ResultKind::Normal) == ResultKind::Cancelled);
}

TEST_CASE("run report: the last run of the record, as the next start's status line says it") {
    const std::string earlier =
        "2026/12/11 22:00:00 実行\r\n2026/12/11 22:00:01 結果:古い:エラー終了(終了コード1)(0分1秒)\r\n"
        "2026/12/11 22:00:02 全タスク完了\r\n";
    const std::string run =
        "2026/12/12 23:00:05 実行\r\n"
        "2026/12/12 23:00:05 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/12 23:00:05 a:b実行:True\r\n"
        "2026/12/12 23:00:05 キャンセル:False\r\n"
        "2026/12/12 23:00:05 a:b実行\r\n"
        "2026/12/12 23:40:00 結果:a:b:正常終了(40分0秒)\r\n"  // a colon in a task's name
        "2026/12/12 23:40:00 実行:True\r\n"
        "2026/12/12 23:40:00 キャンセル:False\r\n"
        "2026/12/12 23:40:00 実行\r\n"  // a task without a name: not a run's start
        "2026/12/13 01:00:00 結果::時間制限で終了(60分0秒)\r\n";
    const std::string closing =
        "2026/12/13 01:34:10 スクリーンセーバーの起動抑止オプション:False\r\n"
        "2026/12/13 01:34:10 終了タスク実行:True\r\n"
        "2026/12/13 01:34:10 キャンセル:False\r\n";
    SUBCASE("ended: its times, its tally; the end's date only past the next day") {
        const auto report = dt::LastRunReport(earlier + run + closing + "2026/12/13 01:34:10 終了タスク実行\r\n");
        REQUIRE(report);
        CHECK(dt::RunReportText(*report) == "前回の実行 12/12 23:00〜01:34: 2 件中 1 件正常終了、1 件時間制限で終了");
        dt::RunReport later = *report;
        later.End = dt::LocalTime{2026, 12, 14, 9, 5, 0};
        CHECK(dt::RunReportText(later) == "前回の実行 12/12 23:00〜12/14 09:05: 2 件中 1 件正常終了、1 件時間制限で終了");
        later.End = dt::LocalTime{2027, 1, 1, 0, 10, 0};  // across the year's end
        later.Start = dt::LocalTime{2026, 12, 31, 23, 0, 0};
        CHECK(dt::RunReportText(later) == "前回の実行 12/31 23:00〜00:10: 2 件中 1 件正常終了、1 件時間制限で終了");
    }
    SUBCASE("cut short: the interruption after the tally") {
        const auto report = dt::LastRunReport(run + "2026/12/13 01:02:00 実行が中断されました(ログオフ)\n");
        REQUIRE(report);
        CHECK(dt::RunReportText(*report) ==
              "前回の実行 12/12 23:00〜01:02: 2 件中 1 件正常終了、1 件時間制限で終了、実行が中断されました(ログオフ)");
    }
    SUBCASE("no end: said so") {
        const auto report = dt::LastRunReport(earlier + run);
        REQUIRE(report);
        CHECK(dt::RunReportText(*report) == "前回の実行 12/12 23:00〜: 最後まで記録されていません");
    }
    CHECK_FALSE(dt::LastRunReport("2026/12/12 23:00:05 Dusktender起動\r\n").has_value());
    CHECK_FALSE(dt::LastRunReport("").has_value());
}

TEST_CASE("run report: the closing message names the tasks that did not end normally") {
    CHECK(dt::ClosingMessageText({ResultKind::Normal, ResultKind::Normal}, {"結果:A:正常終了(0分1秒)"}) ==
          "全てのタスクが完了しました。");
    CHECK(dt::ClosingMessageText({ResultKind::Normal, ResultKind::ErrorExit, ResultKind::Cancelled},
                                 {"結果:A:正常終了(0分1秒)", "結果:B:エラー終了(終了コード2)(0分3秒)", "結果:C:中止(0分0秒)"}) ==
          "全てのタスクが完了しました。\r\n2 件のタスクが正常に終了しませんでした。\r\n\r\n"
          "結果:A:正常終了(0分1秒)\r\n結果:B:エラー終了(終了コード2)(0分3秒)\r\n結果:C:中止(0分0秒)");
}
