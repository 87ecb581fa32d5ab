#include <doctest/doctest.h>

#include "app/RunRecordRules.h"

namespace {

std::string Record(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

}  // namespace

TEST_CASE("the interruption line names why the run was cut short") {
    CHECK(dt::InterruptedLine(dt::Interruption::WindowClosed) == "実行が中断されました(ウィンドウが閉じられた)");
    CHECK(dt::InterruptedLine(dt::Interruption::LogOff) == "実行が中断されました(ログオフ)");
    CHECK(dt::InterruptedLine(dt::Interruption::Shutdown) == "実行が中断されました(Windowsの終了)");
}

TEST_CASE("a record whose last run has no end: the next start names its start and last line") {
    const std::string cut = Record({"2026/12/13 22:00:00 SAGENo.:9", "2026/12/13 22:30:00 実行",
                                    "2026/12/13 22:30:01 A実行:True", "2026/12/13 22:30:01 キャンセル:False",
                                    "2026/12/13 22:30:01 A実行", "2026/12/13 22:30:02 起動:cmd /c x", ""});
    CHECK(dt::UnfinishedRunLine(cut) ==
          "前回の実行(2026/12/13 22:30:00)は最後まで記録されていません。最後の記録:2026/12/13 22:30:02 起動:cmd /c x");

    struct Case {
        const char* what;
        std::string text;
        bool unfinished;
    };
    const Case cases[] = {
        {"completed", cut + Record({"2026/12/13 23:00:00 全タスク完了"}), false},
        {"finish action reached", cut + Record({"2026/12/13 23:00:00 終了タスク実行"}), false},
        {"interrupted", cut + Record({"2026/12/13 23:00:00 実行が中断されました(ログオフ)"}), false},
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

TEST_CASE("a task without a name does not pass for the run's start") {
    const std::string text =
        Record({"2026/12/13 22:30:00 実行", "2026/12/13 22:30:01 実行:True", "2026/12/13 22:30:01 キャンセル:False",
                "2026/12/13 22:30:01 実行", "2026/12/13 22:30:05 起動:x"});
    CHECK(dt::UnfinishedRunLine(text) ==
          "前回の実行(2026/12/13 22:30:00)は最後まで記録されていません。最後の記録:2026/12/13 22:30:05 起動:x");
}
