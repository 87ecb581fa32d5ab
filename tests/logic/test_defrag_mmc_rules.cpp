#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "mmcdefrag/DefragMMCRules.h"

using namespace dt;

namespace {

std::string Chosen(std::initializer_list<char> letters) {
    std::string text(26, '0');
    for (const char letter : letters) text[static_cast<size_t>(letter - 'A')] = '1';
    return text;
}

}  // namespace

TEST_CASE("Snap-in defragmenter: the letter search logs every letter it looks at and stops at a chosen one") {
    SUBCASE("only C chosen, from A: A and B not, C yes") {
        const LetterSearch search = SearchNextLetter(Chosen({'C'}), 0);
        CHECK(search.Found);
        CHECK(search.DriveIndex == 2);
        CHECK(search.Lines ==
              std::vector<std::string>{"Aドライブ：デフラグしない", "Bドライブ：デフラグしない", "Cドライブ：デフラグする"});
    }
    SUBCASE("nothing chosen from the index on: one line per letter up to Z, index 26") {
        const LetterSearch search = SearchNextLetter(Chosen({'C'}), 3);
        CHECK_FALSE(search.Found);
        CHECK(search.DriveIndex == 26);
        REQUIRE(search.Lines.size() == 23);
        CHECK(search.Lines.front() == "Dドライブ：デフラグしない");
        CHECK(search.Lines.back() == "Zドライブ：デフラグしない");
    }
    SUBCASE("a short or damaged stored text chooses nothing beyond it; only the character 1 counts") {
        const LetterSearch search = SearchNextLetter("0x1", 0);
        CHECK(search.DriveIndex == 2);
        CHECK(SearchNextLetter("01", 2).DriveIndex == 26);
        CHECK_FALSE(SearchNextLetter("", 0).Found);
    }
    SUBCASE("Z chosen, already past it: nothing is logged") {
        const LetterSearch search = SearchNextLetter(Chosen({'Z'}), 26);
        CHECK_FALSE(search.Found);
        CHECK(search.Lines.empty());
        CHECK(search.DriveIndex == 26);
    }
}

TEST_CASE("Snap-in defragmenter: a row's drive letter is the character before its last colon") {
    struct Case {
        const char* row;
        int colonPos;
        const char* letter;
        bool matchesC, matchesD;
    };
    const Case cases[] = {
        {"ローカル ディスク (C:)", 13, "C", true, false},
        {"(c:)", 3, "c", true, false},
        {"A:B (D:)", 7, "D", false, true},
        {"DATA", 0, "", false, false},
        {":C", 1, "", false, false},
        {"", 0, "", false, false},
        {"ドライブ（Ｃ:)", 7, "Ｃ", false, false},  // a full-width letter is not the drive C
    };
    for (const Case& c : cases) {
        CAPTURE(c.row);
        CHECK(LastColonPos(c.row) == c.colonPos);
        CHECK(RowDriveLetter(c.row) == c.letter);
        CHECK(SameDriveLetter(RowDriveLetter(c.row), 'C') == c.matchesC);
        CHECK(SameDriveLetter(RowDriveLetter(c.row), 'D') == c.matchesD);
    }
}

TEST_CASE("Snap-in defragmenter: the log lines of a row comparison and of a timer start") {
    CHECK(RowTextLine(0, "ローカル ディスク (C:)") == "リスト比較(Index:0)：Text = \"ローカル ディスク (C:)\"");
    CHECK(RowColonLine(0, 13) == "リスト比較(Index:0)：ColonPos = 13");
    CHECK(RowCompareLine(1, "D", 'C', false) == "リスト比較(Index:1)：D = C：False");
    CHECK(RowCompareLine(0, "c", 'C', true) == "リスト比較(Index:0)：c = C：True");
    CHECK(RowSelectLine(2) == "リスト選択(Index:2)");
    CHECK(TimerStartLine("第３タイマー起動 Interval:", 3000, 41) == "第３タイマー起動 Interval:3000ms Handle:41");
}

TEST_CASE("Snap-in defragmenter: the tool's questions are answered by the first row of the table they contain") {
    const std::string row1 =
        "一度に最適化できるボリュームは 1 つだけです。現在行われている最適化を停止して現在のボリュームで再実行しますか?";
    const std::string row2 = "このバージョンのディスク デフラグ ツールは複数のインスタンスを起動することはできません。";
    const std::string row3 =
        "ディスク デフラグ "
        "ツールを実行する前に、使用可能な空き領域を増やすために、いくつかのファイルを削除するか、またはほかのディスクまたは記憶"
        "装置にファイルを移動する必要があります。";
    struct Case {
        std::string text;
        const char* caption;  // nullptr: no answer
    };
    const Case cases[] = {
        {row1, "いいえ(&N)"},
        {row2 + "\r\n\r\n続行するには OK をクリックしてください。", "OK"},
        {"ボリューム C: " + row3, "はい(&Y)"},
        {row3 + row1, "いいえ(&N)"},  // both: the first row of the table counts, not the first in the text
        {"", nullptr},               // the icon of a message box
        {"一度に最適化できるボリュームは1つだけです。", nullptr},  // the digit without its spaces
        {"一度に最適化できるボリュームは 1 つだけです。現在行われている最適化を停止して現在のボリュームで再実行しますか？",
         nullptr},  // a full-width question mark
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        const std::optional<DialogAnswer> answer = AnswerFor(c.text);
        if (!c.caption) {
            CHECK_FALSE(answer.has_value());
            continue;
        }
        REQUIRE(answer.has_value());
        CHECK(answer->Caption == c.caption);
        CHECK(answer->LogLine == std::string("メッセージ条件該当有り 押すボタン:\"") + c.caption + "\"");
    }
    CHECK(std::string(kNoAnswerLine) == "メッセージ条件該当無し");
}

TEST_CASE("Snap-in defragmenter: the timers' transitions") {
    SUBCASE("first timer: a started drive hands over; no drive started ends past Z, else tries again") {
        CHECK(FirstTickOutcome(true, 3) == FirstTickStep::DriveStarted);
        CHECK(FirstTickOutcome(true, 26) == FirstTickStep::DriveStarted);
        CHECK(FirstTickOutcome(false, 26) == FirstTickStep::AllDone);
        CHECK(FirstTickOutcome(false, 25) == FirstTickStep::TryAgain);
        CHECK(FirstTickOutcome(false, 4) == FirstTickStep::TryAgain);
    }
    SUBCASE("third timer after C: the drive done, 3/25, on to the next") {
        const ThirdTickStep step = ThirdTickOutcome(3);
        CHECK_FALSE(step.End);
        CHECK(step.Lines == std::vector<std::string>{"Cドライブのデフラグの終了を確認", "完了ドライブ数を確認(3/25)",
                                                     "設定数未到達 次ドライブへ移動"});
    }
    SUBCASE("third timer after Z: 26/25 and the end") {
        const ThirdTickStep step = ThirdTickOutcome(26);
        CHECK(step.End);
        CHECK(step.Lines == std::vector<std::string>{"Zドライブのデフラグの終了を確認", "完了ドライブ数を確認(26/25)",
                                                     "設定数到達 デフラグを終了します"});
    }
}

TEST_CASE("Snap-in defragmenter: a wait limit is a positive number of seconds, else the default") {
    struct Case {
        const char* stored;
        uint32_t expected;
    };
    const Case cases[] = {{"7200", 7200}, {"1", 1}, {"0", 99}, {"-5", 99}, {"", 99}, {"abc", 99},
                          {"99999999999", 99}, {"2147483", 2147483}, {"2147484", 99}};
    for (const Case& c : cases) {
        CAPTURE(c.stored);
        CHECK(WaitLimitFromText(c.stored, 99) == c.expected);
    }
    CHECK(WaitLimitLine("デフラグの完了待ち", 86400) == "待ち時間の上限(86400秒)を超えました：デフラグの完了待ち");
}

TEST_CASE("Snap-in defragmenter: the task's time limit in milliseconds, its line, and a tool that does not answer") {
    struct Case {
        int minutes;
        uint32_t ms;
    };
    const Case cases[] = {{0, kNoTimeLimit}, {-3, kNoTimeLimit}, {1, 60000}, {90, 5400000},
                          {35791, 2147460000}, {35792, 0x7FFFFFFFu}, {2147483647, 0x7FFFFFFFu}};
    for (const Case& c : cases) {
        CAPTURE(c.minutes);
        CHECK(TaskTimeLimitMs(c.minutes) == c.ms);
    }
    CHECK(TaskTimeLimitLine(30, "mmc.exe C:\\WINNT\\system32\\dfrg.msc") ==
          "時間制限(30分)を超えたため終了します:mmc.exe C:\\WINNT\\system32\\dfrg.msc");
    CHECK(NoAnswerLine("リストビューの項目数の取得") ==
          "待ち時間の上限(5秒)を超えました：デフラグの応答待ち(リストビューの項目数の取得)");
}

TEST_CASE("Snap-in defragmenter: how the automation ended gives the task's outcome and how the tool is ended") {
    struct Case {
        DefragStop stop;
        TaskOutcome::Kind kind;
        uint32_t code;
        bool atOnce;
    };
    const Case cases[] = {
        {DefragStop::Done, TaskOutcome::Success, 0, false},
        {DefragStop::ToolClosed, TaskOutcome::Cancelled, 0, false},
        {DefragStop::ToolEnded, TaskOutcome::ErrorExit, 7, false},
        {DefragStop::WaitLimit, TaskOutcome::TimeLimit, 0, false},
        {DefragStop::NoAnswer, TaskOutcome::TimeLimit, 0, true},
        {DefragStop::TaskTimeLimit, TaskOutcome::TimeLimit, 0, true},
        {DefragStop::Fault, TaskOutcome::Ended, 0, false},
    };
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.stop));
        const TaskOutcome outcome = DefragOutcome(c.stop, 7);
        CHECK(outcome.What == c.kind);
        CHECK(outcome.Code == c.code);
        CHECK(EndsToolAtOnce(c.stop) == c.atOnce);
    }
}
