#include <doctest/doctest.h>

#include "WinTestSupport.h"
#include "app/frmLog.h"
#include "platform/TextConv.h"

using namespace dttest;

namespace {

int ListCount(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

bool IsStamped(const std::string& line, const std::string& text) {
    // "yyyy/mm/dd hh:nn:ss " + text
    return line.size() == 20 + text.size() && line[4] == '/' && line[7] == '/' && line[10] == ' ' &&
           line[13] == ':' && line[16] == ':' && line[19] == ' ' && line.substr(20) == text;
}

}  // namespace

TEST_CASE("log window: lines are stamped, empty text gives an empty line, list follows") {
    dt::frmLog log;
    REQUIRE(log.Load());
    // Lines logged before the window exists are all in it once it is made.
    dt::AddLog("全タスク完了");
    CHECK(log.Handle() == nullptr);
    REQUIRE(log.CreateWindowNow());
    CHECK_FALSE(IsWindowVisible(log.Handle()));
    CHECK(ListCount(log.ListBox()) == 1);
    dt::AddLog("");
    REQUIRE(ListCount(log.ListBox()) == 2);
    CHECK(IsStamped(log.RowText(0), "全タスク完了"));
    CHECK(log.RowText(1) == "");
    CHECK(log.Lines().Lines().back() == "");
}

TEST_CASE("log window: closing it only hides it; the lines stay") {
    dt::frmLog log;
    REQUIRE(log.Load());
    log.AddLog("a");
    log.Show();
    CHECK(IsWindowVisible(log.Handle()));
    SendMessageW(log.Handle(), WM_CLOSE, 0, 0);
    CHECK(IsWindow(log.Handle()));
    CHECK_FALSE(IsWindowVisible(log.Handle()));
    log.Show();
    CHECK(ListCount(log.ListBox()) == 1);
}

TEST_CASE("log window: the list fills the client area after a resize") {
    dt::frmLog log;
    REQUIRE(log.Load());
    REQUIRE(log.CreateWindowNow());
    SetWindowPos(log.Handle(), nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{}, list{};
    GetClientRect(log.Handle(), &client);
    GetClientRect(log.ListBox(), &list);
    RECT outer{};
    GetWindowRect(log.ListBox(), &outer);
    CHECK(outer.right - outer.left == client.right);
    CHECK(outer.bottom - outer.top == client.bottom);
}

TEST_CASE("log window: the list keeps the newest 32767 lines") {
    dt::frmLog log;
    REQUIRE(log.Load());
    REQUIRE(log.CreateWindowNow());
    for (int i = 0; i < 32768; ++i) log.AddLog(std::to_string(i));
    CHECK(ListCount(log.ListBox()) == 32767);
    CHECK(IsStamped(log.RowText(0), "1"));
    CHECK(IsStamped(log.RowText(32766), "32767"));
}

TEST_CASE("log window: saved file is ANSI (Shift_JIS) with one CR LF per line") {
    REQUIRE(GetACP() == 932);
    const std::string folder = MakeTempFolder();
    dt::frmLog log;
    REQUIRE(log.Load());
    SUBCASE("empty log, empty file") {
        REQUIRE(log.SaveTo(folder + "\\empty.log"));
        CHECK(ReadFileBytes(folder + "\\empty.log").empty());
    }
    SUBCASE("lines") {
        log.AddLog("ログ");
        log.AddLog("");
        REQUIRE(log.SaveTo(folder + "\\a.log"));
        const std::string bytes = ReadFileBytes(folder + "\\a.log");
        CHECK(bytes.size() == 20 + 4 + 2 + 2);
        CHECK(bytes.substr(20, 6) == "\x83\x8d\x83\x4f\r\n");  // ログ in Shift_JIS
        CHECK(bytes.substr(26) == "\r\n");
    }
    SUBCASE("a file that cannot be created is no failure of the program") {
        CHECK_FALSE(log.SaveTo(folder + "\\no such folder\\x.log"));
    }
}

TEST_CASE("log window: every line also goes to the LogFile at once, created when missing") {
    const std::string folder = MakeTempFolder();
    const std::string path = folder + "\\run.log";
    WriteFileBytes(path, "old\r\n");
    dt::frmLog log;
    REQUIRE(log.Load());
    log.SetLogFile(path);
    log.AddLog("実行");
    log.AddLog("");
    const std::string bytes = ReadFileBytes(path);
    REQUIRE(bytes.size() == 5 + 20 + 4 + 2 + 2);
    CHECK(bytes.substr(0, 5) == "old\r\n");
    CHECK(bytes.substr(25, 4) == "\x8e\xc0\x8d\x73");  // 実行 in Shift_JIS
    CHECK(bytes.substr(29) == "\r\n\r\n");
    // An unwritable log file stops nothing (the list says so once).
    log.SetLogFile(folder + "\\missing\\x.log");
    log.AddLog("x");
    CHECK(log.Lines().Lines().size() == 4);
}
