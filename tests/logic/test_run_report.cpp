/*
 * Tests how past and running work is reported. It covers reading and writing task outcome texts
 * and tallies by result kind. It also covers the running task's status line and elapsed text, one
 * glyph per result, and fitting a StatusLine into a width. Further tests cover building the last
 * run's RunReport from the record and rendering it as a status line or text. The closing message
 * and the exit code of an unattended run are checked last. StatusLine has three parts, a left
 * head, a tail the fitting may cut, and a right part it keeps whole.
 */
#include <doctest/doctest.h>

#include <iconv.h>

#include <optional>

#include "app/RunRecordRules.h"
#include "app/RunReport.h"

using dt::ResultKind;

namespace {

// The text in code page 932, as the fonts of Windows 2000 and XP have it;
// nothing when a character is not in it.
std::optional<std::string> InCodePage932(const std::string& utf8) {
    // A converter is opened on each call and closed before the result is returned.
    iconv_t cd = iconv_open("CP932", "UTF-8");
    REQUIRE(cd != reinterpret_cast<iconv_t>(-1));
    // The output gets twice the input's bytes plus four, room for any CP932 text from the short
    // marks passed in.
    std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t left = in.size(), room = out.size();
    const size_t done = iconv(cd, &from, &left, &to, &room);
    iconv_close(cd);
    // iconv returns -1 on a character it cannot convert. A non-zero left also means part of the
    // input never went through, and either case gives nothing.
    if (done == static_cast<size_t>(-1) || left != 0) return std::nullopt;
    // room is the unused tail of the buffer, so cutting it keeps only the converted bytes.
    out.resize(out.size() - room);
    return out;
}

}  // namespace

TEST_CASE("run report: outcomes as the result lines write them, counted by kind") {
    // Each text must read to an outcome of the given kind and write back to the same text. A bare
    // 終了 counts as Normal.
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
    // The normal count always comes first, even at zero, and other kinds appear only when present.
    // Five results give 4 normal and 1 time limit.
    CHECK(dt::TallyText({ResultKind::Normal, ResultKind::TimeLimit, ResultKind::Normal, ResultKind::Normal,
                         ResultKind::Normal}) == "5 件中 4 件正常終了、1 件時間制限で終了");
    // After the normal count, the kinds follow in the order error exit, fault, cancelled.
    CHECK(dt::TallyText({ResultKind::Cancelled, ResultKind::Fault, ResultKind::ErrorExit}) ==
          "3 件中 0 件正常終了、1 件エラー終了、1 件異常終了、1 件中止");
}

TEST_CASE("run report: the running task's line, its time never read as a clock, and the rows' marks") {
    // 754 seconds is 12分34秒. The line splits into head, task name and the elapsed part on the
    // right.
    CHECK(dt::RunningStatusLine(2, 5, "スキャンディスク", 754) ==
          dt::StatusLine{"実行中 2/5: ", "スキャンディスク", "経過 12分34秒"});
    // Below an hour the text is M分SS秒 with seconds padded. From 3600 it becomes H時間MM分 with
    // seconds dropped, so 3723 gives 1時間02分 and 39599 gives 10時間59分.
    const std::pair<uint64_t, const char*> elapsed[] = {
        {0, "0分00秒"}, {5, "0分05秒"}, {65, "1分05秒"}, {3599, "59分59秒"}, {3600, "1時間00分"},
        {3723, "1時間02分"}, {36000 + 59 * 60 + 59, "10時間59分"},
    };
    for (const auto& [seconds, text] : elapsed) {
        CAPTURE(seconds);
        CHECK(dt::ElapsedText(seconds) == text);
    }
    // A row of several tasks shows the heaviest result, in either order.
    CHECK(dt::HeavierResult(ResultKind::Normal, ResultKind::Fault) == ResultKind::Fault);
    CHECK(dt::HeavierResult(ResultKind::ErrorExit, ResultKind::TimeLimit) == ResultKind::ErrorExit);
    CHECK(dt::HeavierResult(ResultKind::Cancelled, ResultKind::Normal) == ResultKind::Cancelled);
}

TEST_CASE("run report: the marks are one glyph each that code page 932 holds, and tell the results apart") {
    const std::pair<ResultKind, const char*> marks[] = {
        {ResultKind::Normal, "○"},    {ResultKind::ErrorExit, "×"}, {ResultKind::StartFailed, "×"},
        {ResultKind::Fault, "×"},     {ResultKind::TimeLimit, "△"}, {ResultKind::Cancelled, "―"},
    };
    // The running mark is collected too, so it must pass the same code page check.
    std::vector<std::string> all{dt::RunningMark};
    for (const auto& [kind, mark] : marks) {
        CAPTURE(mark);
        CHECK(dt::ResultMark(kind) == mark);
        all.push_back(dt::ResultMark(kind));
    }
    for (const std::string& mark : all) {
        CAPTURE(mark);
        const std::optional<std::string> ansi = InCodePage932(mark);
        REQUIRE(ansi);
        // Two bytes in code page 932 means the mark is a single double-byte character there.
        CHECK(ansi->size() == 2);  // one double-byte character
    }
    // Error exit, start failure and fault share ×, so only these two pairs must differ.
    CHECK(dt::ResultMark(ResultKind::Normal) != dt::RunningMark);
    CHECK(dt::ResultMark(ResultKind::TimeLimit) != dt::ResultMark(ResultKind::Cancelled));
}

TEST_CASE("run report: the status line's parts share its width; only the name is cut, the right part never") {
    // The byte count comes from the lead byte. Any multi-byte character counts 2, so the
    // three-byte ellipsis "…" is width 2.
    const auto width = [](const std::string& text) {  // a full-width character 2, any other 1
        int w = 0;
        for (size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            w += n == 1 ? 1 : 2;
            i += n;
        }
        return w;
    };
    // The head "実行中 3/5: " is width 12 and the right part "経過 1分05秒" is width 12, with a gap of 2
    // between them.
    const dt::StatusLine running = dt::RunningStatusLine(3, 5, "とても長い名前のタスクとその説明", 65);
    struct Case {
        const char* what;
        dt::StatusLine line;
        int width;
        const char* left;
        bool below;
    };
    // At width 40 the left gets 40-2-12 = 26: the head's 12, six name characters for 12, and "…"
    // for 2. At 29 the left gets 15, so the head plus "…" (14) fits but no name character does. At
    // 26 only 12 would be left, so the right goes below and the left takes the full 26.
    const Case cases[] = {
        {"fits whole", running, 80, "実行中 3/5: とても長い名前のタスクとその説明", false},
        {"the name cut beside the time", running, 40, "実行中 3/5: とても長い名…", false},
        {"no room for a character of the name", running, 29, "実行中 3/5: …", false},
        {"the time below when even the number has no room", running, 26, "実行中 3/5: とても長い名…", true},
        {"no right part: the left whole, on both rows", {dt::CancelledStatusText, "", ""}, 20,
         dt::CancelledStatusText, false},
        {"the tally below the times", {"前回の実行 12/12 23:00〜01:34", "", "5 件中 4 件正常終了"}, 40,
         "前回の実行 12/12 23:00〜01:34", true},
        {"the interruption cut, the tally below", {"前回の実行 1/2 3:04", "、実行が中断されました", "1 件中 1 件正常終了"},
         30, "前回の実行 1/2 3:04、実行が…", true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // The 2 is the gap between left and right, and width is the measure the fitting must use.
        const dt::StatusFit fit = dt::FitStatusLine(c.line, c.width, 2, width);
        CHECK(fit.Left == c.left);
        CHECK(fit.RightBelow == c.below);
        CHECK(fit.RightWidth == width(c.line.Right));  // whole
        if (!c.line.Tail.empty()) CHECK(width(fit.Left) <= fit.LeftWidth);
        // With the right part beside, left width, gap and right width add up exactly to the given
        // width. Below or empty, the left gets all of it.
        CHECK(fit.LeftWidth + (c.below || c.line.Right.empty() ? 0 : 2 + fit.RightWidth) == c.width);
    }
}

TEST_CASE("run report: the last run's line for the status line: the times apart from the tally") {
    // The start carries seconds of 5, which the line drops.
    dt::RunReport report{{2026, 12, 12, 23, 0, 5}, dt::LocalTime{2026, 12, 13, 1, 34, 0}, "",
                         {ResultKind::Normal, ResultKind::TimeLimit}, {}};
    CHECK(dt::RunReportLine(report) ==
          dt::StatusLine{"前回の実行 12/12 23:00〜01:34", "", "2 件中 1 件正常終了、1 件時間制限で終了"});
    report.CutShort = "実行が中断されました(ログオフ)";
    // The cut-short text becomes the tail with "、" in front, between the times and the tally,
    // where fitting may cut it.
    CHECK(dt::RunReportLine(report) == dt::StatusLine{"前回の実行 12/12 23:00〜01:34", "、実行が中断されました(ログオフ)",
                                                      "2 件中 1 件正常終了、1 件時間制限で終了"});
    report.End.reset();
    // Without an end the line says so, and tail and tally are dropped.
    CHECK(dt::RunReportLine(report) == dt::StatusLine{"前回の実行 12/12 23:00〜: 最後まで記録されていません", "", ""});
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
        // The last run is the one after the earlier run. A task named "a:b" and a task with no
        // name both count, and the run's start stays its first 実行.
        const auto report = dt::LastRunReport(earlier + run + closing + "2026/12/13 01:34:10 終了タスク実行\r\n");
        REQUIRE(report);
        CHECK(dt::RunReportText(*report) == "前回の実行 12/12 23:00〜01:34: 2 件中 1 件正常終了、1 件時間制限で終了");
        dt::RunReport later = *report;
        later.End = dt::LocalTime{2026, 12, 14, 9, 5, 0};
        // An end two days after the start shows its date, while an end on the next day, even
        // across a year's end, shows only the time.
        CHECK(dt::RunReportText(later) == "前回の実行 12/12 23:00〜12/14 09:05: 2 件中 1 件正常終了、1 件時間制限で終了");
        later.End = dt::LocalTime{2027, 1, 1, 0, 10, 0};  // across the year's end
        later.Start = dt::LocalTime{2026, 12, 31, 23, 0, 0};
        CHECK(dt::RunReportText(later) == "前回の実行 12/31 23:00〜00:10: 2 件中 1 件正常終了、1 件時間制限で終了");
    }
    SUBCASE("cut short: the interruption after the tally") {
        // The end is the interruption's stamp, and the text puts the interruption after the tally.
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
    // Text with no 実行 line, like the empty record, gives no report.
    CHECK_FALSE(dt::LastRunReport("2026/12/12 23:00:05 Dusktender起動\r\n").has_value());
    CHECK_FALSE(dt::LastRunReport("").has_value());
}

TEST_CASE("run report: the closing message names the tasks that did not end normally") {
    // When every result is normal, the message is the single completion sentence.
    CHECK(dt::ClosingMessageText({ResultKind::Normal, ResultKind::Normal}, {"結果:A:正常終了(0分1秒)"}) ==
          "全てのタスクが完了しました。");
    // Otherwise it adds the count of non-normal results, 2 here, then a blank line and every
    // result line, normal ones too, joined by CRLF.
    CHECK(dt::ClosingMessageText({ResultKind::Normal, ResultKind::ErrorExit, ResultKind::Cancelled},
                                 {"結果:A:正常終了(0分1秒)", "結果:B:エラー終了(終了コード2)(0分3秒)", "結果:C:中止(0分0秒)"}) ==
          "全てのタスクが完了しました。\r\n2 件のタスクが正常に終了しませんでした。\r\n\r\n"
          "結果:A:正常終了(0分1秒)\r\n結果:B:エラー終了(終了コード2)(0分3秒)\r\n結果:C:中止(0分0秒)");
}

TEST_CASE("run report: the exit code of an unattended night") {
    using K = ResultKind;
    struct Case {
        const char* what;
        bool ran, stopped;
        std::vector<ResultKind> results;
        int code;
    };
    // 0 is expected when all results are normal or none ran. 1 means some result was not normal, 2
    // means a stop or any cancelled task, and 2 outranks a fault in the same run. 3 means no run
    // took place.
    const Case cases[] = {
        {"every task normal", true, false, {K::Normal, K::Normal}, 0},
        {"nothing ticked", true, false, {}, 0},
        {"one failed", true, false, {K::Normal, K::ErrorExit}, 1},
        {"one at its time limit", true, false, {K::TimeLimit}, 1},
        {"one could not start", true, false, {K::StartFailed, K::Normal}, 1},
        {"キャンセル after the last task", true, true, {K::Normal}, 2},
        {"a task left out (キャンセル, the whole run's limit)", true, false, {K::Fault, K::Cancelled}, 2},
        {"the session ended during the run", true, true, {}, 2},
        {"no run", false, false, {}, 3},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        CHECK(dt::NightExitCodeOf(c.ran, c.stopped, c.results) == c.code);
    }
}
