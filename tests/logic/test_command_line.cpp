#include <doctest/doctest.h>

#include "app/CommandLineRules.h"

using dt::ParseCommandLineText;

namespace {
std::vector<std::string> Logs(const dt::CommandLineResult& r) {
    std::vector<std::string> lines;
    for (const auto& step : r.Steps) lines.push_back(step.LogText);
    return lines;
}
std::vector<std::string> Warnings(const dt::CommandLineResult& r) {
    std::vector<std::string> lines;
    for (const auto& step : r.Steps)
        if (!step.WarningText.empty()) lines.push_back(step.WarningText);
    return lines;
}
}  // namespace

TEST_CASE("options set SageNo and AutoRun") {
    struct Case {
        const char* args;
        short sage;
        bool autoRun;
    };
    const Case cases[] = {
        {"", 9, false},           {"/sage:3", 3, false},           {"/SAGE:0", 9, false},
        {"/SAGE:3 /SAGE:5", 5, false}, {"/AUTORUN /SAGE:2", 2, true}, {"/SAGE:2/AUTORUN", 2, true},
        {"  /autorun  ", 9, true}, {"//AUTORUN/", 9, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.args);
        const auto r = ParseCommandLineText(c.args);
        CHECK(r.SageNo == c.sage);
        CHECK(r.AutoRun == c.autoRun);
        CHECK(Warnings(r).empty());
    }
}

TEST_CASE("no arguments log only the SAGE number") {
    CHECK(Logs(ParseCommandLineText("")) == std::vector<std::string>{"SAGENo.:9"});
}

TEST_CASE("each recognised option is logged in order, the last SAGE wins") {
    CHECK(Logs(ParseCommandLineText("/SAGE:3 /SAGE:5/autorun")) ==
          std::vector<std::string>{"コマンド\"/SAGE\"を確認", "コマンド\"/SAGE\"を確認",
                                   "コマンド\"/AUTORUN\"を確認", "SAGENo.:5"});
}

TEST_CASE("unknown options are logged and warned about, trimmed and upper-cased") {
    struct Case {
        const char* args;
        const char* piece;
    };
    const Case cases[] = {{"foo /AUTORUN", "FOO"},  {"/SAGE:10", "SAGE:10"}, {"/SAGE: 5", "SAGE: 5"},
                          {"/AUTORUNX", "AUTORUNX"}, {"/AUTO RUN", "AUTO RUN"}, {"/sage:-1", "SAGE:-1"},
                          {"/\"x y\"", "\"X Y\""},   {"/日本語", "日本語"}};
    for (const Case& c : cases) {
        CAPTURE(c.args);
        const auto r = ParseCommandLineText(c.args);
        const std::string piece = c.piece;
        REQUIRE(Warnings(r) == std::vector<std::string>{"不明なコマンドです。\"/" + piece + "\""});
        CHECK(Logs(r).front() == "不明なコマンド\"/" + piece + "\"を確認");
        CHECK(r.SageNo == 9);
    }
    CHECK(ParseCommandLineText("foo /AUTORUN").AutoRun);
}

TEST_CASE("odd and long command lines are parsed without failing") {
    std::string huge(100000, '/');
    huge += "AUTORUN";
    CHECK(ParseCommandLineText(huge).AutoRun);
    std::string bytes;
    for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
    const auto r = ParseCommandLineText(bytes);
    CHECK(Logs(r).back() == "SAGENo.:9");
}

TEST_CASE("the program path is removed from a full command line") {
    CHECK(dt::StripProgramPath("\"C:\\Program Files\\D\\Dusktender.exe\" /AUTORUN") == "/AUTORUN");
    CHECK(dt::StripProgramPath("C:\\D\\Dusktender.exe   /SAGE:3 /AUTORUN") == "/SAGE:3 /AUTORUN");
    CHECK(dt::StripProgramPath("Dusktender.exe") == "");
    CHECK(dt::StripProgramPath("\"unterminated /AUTORUN") == "");
}
