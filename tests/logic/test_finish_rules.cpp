#include <doctest/doctest.h>

#include "app/FinishActionRules.h"

TEST_CASE("finish action: label, caption and ExitWindowsEx flags") {
    using Kind = dt::FinishStep::Kind;
    struct Case {
        int action;
        bool force;
        const char* label;
        Kind kind;
        const char* caption;
        uint32_t flags;
    };
    const Case cases[] = {
        {0, false, "シャットダウン", Kind::ExitWindows, "ウィンドウズの終了中", 9 | 0x10},
        {0, true, "シャットダウン(強制)", Kind::ExitWindows, "ウィンドウズの終了中", 13},
        {1, false, "再起動", Kind::ExitWindows, "ウィンドウズの再起動中", 2 | 0x10},
        {1, true, "再起動(強制)", Kind::ExitWindows, "ウィンドウズの再起動中", 6},
        {2, false, "ログオフ", Kind::ExitWindows, "ログオフ中", 0 | 0x10},  // EWX_FORCEIFHUNG
        {2, true, "ログオフ(強制)", Kind::ExitWindows, "ログオフ中", 4},
        {3, true, "スタンバイ(強制)", Kind::Standby, "スタンバイ中", 0},
        {4, true, "メッセージ表示", Kind::Message, "", 0},
        {4, false, "メッセージ表示", Kind::Message, "", 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.action);
        CAPTURE(c.force);
        CHECK(dt::FinishLabel(c.action, c.force) == std::optional<std::string>(c.label));
        const auto step = dt::FinishStepFor(c.action, c.force);
        REQUIRE(step);
        CHECK(step->What == c.kind);
        CHECK(step->Caption == c.caption);
        CHECK(step->Flags == c.flags);
    }
    for (int bad : {-1, 5, 2147483647}) {
        CHECK_FALSE(dt::FinishLabel(bad, false));
        CHECK_FALSE(dt::FinishStepFor(bad, true));
    }
}

TEST_CASE("finish action: the line under the list names the action in its own words, or none when unticked") {
    struct Case {
        int action;
        bool force, ticked;
        const char* line;
    };
    const Case cases[] = {
        {0, false, true, "完了後: シャットダウン"},  {0, true, true, "完了後: シャットダウン(強制)"},
        {1, false, true, "完了後: 再起動"},          {2, true, true, "完了後: ログオフ(強制)"},
        {3, false, true, "完了後: スタンバイ"},      {4, true, true, "完了後: メッセージを表示"},
        {0, false, false, "完了後: 何もしない"},     {4, false, false, "完了後: 何もしない"},
        {7, false, true, "完了後: 何もしない"},  // an action outside the table does nothing
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        CHECK(dt::FinishLineText(c.action, c.force, c.ticked) == c.line);
    }
}

TEST_CASE("the notice on forcing: nine lines joined by CR LF, none at the end") {
    const std::string text = dt::ForceNoticeText();
    CHECK(text.rfind("強制オプションについてのご注意\r\n\r\n強制オプションを使用すると", 0) == 0);
    CHECK(text.substr(text.size() - 2) != "\r\n");
    size_t breaks = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++breaks;
    CHECK(breaks == 8);
}

TEST_CASE("finish action: the lines of a session's end that did not come") {
    CHECK(dt::FinishStepFor(0, false)->Label == "シャットダウン");
    CHECK(dt::FinishStepFor(2, true)->Label == "ログオフ(強制)");
    CHECK(dt::FinishCancelledLine("再起動") == "終了動作が取り消されました:再起動");
    CHECK(dt::OpenWindowsLine({"無題 - メモ帳", "保存しますか"}) == "開いているウィンドウ:無題 - メモ帳、保存しますか");
    CHECK(dt::OpenWindowsLine({"待機中", "無題 - メモ帳", "待機中"}) == "開いているウィンドウ:待機中、無題 - メモ帳");
    CHECK(dt::FinishRetryLine(2, 3) == "終了動作を再試行します(2/3)");
    CHECK(dt::FinishGivenUpLine("ログオフ") == "終了動作を行えませんでした:ログオフ");
    dt::FinishWatch = {1, 2, 0};
    dt::ResetFinishWatch();
    CHECK(dt::FinishChoice{}.CountdownSeconds == 60);
    CHECK(dt::FinishWatch.WatchMs == 120'000u);  // two minutes for the session to end
    CHECK(dt::FinishWatch.RetryDelayMs == 300'000u);  // five minutes between tries
    CHECK(dt::FinishWatch.Retries == 3);
}

TEST_CASE("finish countdown: the title as the seconds go, the log lines, the action's own words") {
    struct Case {
        int action;
        bool force;
        int seconds;
        const char* title;
        const char* message;
        const char* stop;
        const char* now;
    };
    const Case cases[] = {
        {0, false, 60, "シャットダウンまであと 60 秒", "すべてのタスクが終わりました。60 秒後にシャットダウンします。",
         "シャットダウンしない(&C)", "今すぐシャットダウン(&N)"},
        {1, true, 9, "再起動まであと 9 秒", "すべてのタスクが終わりました。9 秒後に再起動します。",  // never the row's 強制
         "再起動しない(&C)", "今すぐ再起動(&N)"},
        {2, true, 1, "ログオフまであと 1 秒", "すべてのタスクが終わりました。1 秒後にログオフします。", "ログオフしない(&C)",
         "今すぐログオフ(&N)"},
        {3, false, 3600, "スタンバイまであと 3600 秒", "すべてのタスクが終わりました。3600 秒後にスタンバイします。",
         "スタンバイしない(&C)", "今すぐスタンバイ(&N)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.action);
        const auto step = dt::FinishStepFor(c.action, c.force);
        REQUIRE(step);
        CHECK(dt::CountdownTitle(step->Action, c.seconds) == c.title);
        CHECK(dt::CountdownMessage(step->Action, c.seconds) == c.message);
        CHECK(dt::CountdownStopCaption(step->Action) == c.stop);
        CHECK(dt::CountdownNowCaption(step->Action) == c.now);
    }
    CHECK(dt::CountdownStartLine(60) == "終了動作まで60秒待ちます");
    CHECK(dt::CountdownStartLine(3) == "終了動作まで3秒待ちます");
    CHECK(std::string(dt::CountdownStoppedLine) == "終了動作を中止しました");
}

TEST_CASE("finish countdown: seconds left, rounded so that an early or late timer shows each second once") {
    struct Case {
        int total;
        uint32_t elapsedMs;
        int left;
    };
    const Case cases[] = {
        {60, 0, 60},    {60, 499, 60},  {60, 500, 59},    {60, 985, 59}, {60, 1020, 59},
        {60, 59400, 1}, {60, 59500, 0}, {60, 600000, 0},  {2, 4294967295u, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.total);
        CAPTURE(c.elapsedMs);
        CHECK(dt::CountdownSecondsLeft(c.total, c.elapsedMs) == c.left);
    }
}

TEST_CASE("finish countdown: the setting's sane range and what the dialog accepts") {
    CHECK(dt::SaneFinishCountdown(0) == 0);
    CHECK(dt::SaneFinishCountdown(3600) == 3600);
    CHECK(dt::SaneFinishCountdown(3601) == 60);
    CHECK(dt::SaneFinishCountdown(-1) == 60);
    struct Case {
        const char* text;
        std::optional<int32_t> seconds;
        const char* problem;  // nullptr: accepted
    };
    const Case cases[] = {
        {"0", 0, nullptr},
        {" 45 ", 45, nullptr},
        {"３０", 30, nullptr},  // full-width, as an input method types them
        {"3600", 3600, nullptr},
        {"3601", std::nullopt, "終了前の待ち時間には 0 から 3600 までの整数（秒）を指定してください。"},
        {"-5", std::nullopt, "終了前の待ち時間には 0 から 3600 までの整数（秒）を指定してください。"},
        {"1.5", std::nullopt, "終了前の待ち時間には 0 から 3600 までの整数（秒）を指定してください。"},
        {"", std::nullopt, "終了前の待ち時間が指定されていません。"},
        {"  ", std::nullopt, "終了前の待ち時間が指定されていません。"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(dt::ParseFinishCountdown(c.text) == c.seconds);
        const auto problem = dt::FinishCountdownProblem(c.text);
        if (c.problem) CHECK(problem == std::optional<std::string>(c.problem));
        else CHECK_FALSE(problem);
    }
}
