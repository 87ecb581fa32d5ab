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
    CHECK(dt::FinishRetryLine(2, 3) == "終了動作を再試行します(2/3)");
    CHECK(dt::FinishGivenUpLine("ログオフ") == "終了動作を行えませんでした:ログオフ");
    dt::FinishWatch = {1, 2, 0};
    dt::ResetFinishAction();
    CHECK(dt::FinishWatch.WatchMs == 120'000u);  // two minutes for the session to end
    CHECK(dt::FinishWatch.RetryDelayMs == 300'000u);  // five minutes between tries
    CHECK(dt::FinishWatch.Retries == 3);
}
