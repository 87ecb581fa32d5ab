#include <doctest/doctest.h>

#include "usertasks/PluginHostProtocol.h"
#include "usertasks/PluginRules.h"

using dt::ProcessOutcome;
using dt::TaskOutcome;

TEST_CASE("plug-in host: exit codes with the severity bit are exceptions; the host's own codes and 0 are not") {
    struct Case {
        uint32_t code;
        bool exception;
    };
    const Case cases[] = {
        {0xC0000005u, true},   // access violation
        {0xC00000FDu, true},   // stack overflow
        {0xE06D7363u, true},   // another compiler's C++ exception
        {0x80000003u, true},   // a breakpoint left in
        {0xFFFFFFFFu, true},   // ExitProcess(-1) cannot be told from one
        {0x7FFFFFFFu, false},
        {0u, false},
        {1u, false},
        {dt::HostNoPluginPath, false},
        {dt::HostNoBridge, false},
        {dt::HostPluginRefused, false},
        {dt::HostPluginVersion, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.code);
        CHECK(dt::IsExceptionExitCode(c.code) == c.exception);
    }
}

TEST_CASE("plug-in host: the command line the program builds gives the host its plug-in path back") {
    for (const char* path : {"C:\\Program Files\\Dusktender\\Plugin\\My Task.dll", "C:\\dt\\Plugin\\A.dll",
                             "C:\\日本語 フォルダー\\Plugin\\日誌.dll"}) {
        CAPTURE(path);
        const std::string line = dt::PluginHostCommandLine("C:\\Program Files\\Dusktender\\DTHOST.exe", path);
        CHECK(line == std::string("\"C:\\Program Files\\Dusktender\\DTHOST.exe\" \"") + path + "\"");
        CHECK(dt::PluginPathOfHostCommandLine(line) == std::optional<std::string>(path));
    }
    // As another caller (a shell, the scheduler) may write it.
    struct Case {
        const char* line;
        const char* path;  // nullptr: none given
    };
    const Case cases[] = {
        {"DTHOST.exe C:\\dt\\Plugin\\A.dll", "C:\\dt\\Plugin\\A.dll"},
        {"DTHOST.exe   C:\\a b\\A.dll  ", "C:\\a b\\A.dll"},          // unquoted, with a blank: the whole rest
        {"\"C:\\a b\\DTHOST.exe\"\t\"C:\\x\\A.dll\" ", "C:\\x\\A.dll"},
        {"DTHOST.exe \"C:\\x\\A.dll", "C:\\x\\A.dll"},                  // the closing quote missing
        {"\"C:\\a b\\DTHOST.exe\"C:\\x\\A.dll", "C:\\x\\A.dll"},        // no blank after the quoted program
        {"DTHOST.exe", nullptr},
        {"\"C:\\a b\\DTHOST.exe\"   ", nullptr},
        {"DTHOST.exe \"\"", nullptr},
        {"DTHOST.exe \"  \"", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        const auto path = dt::PluginPathOfHostCommandLine(c.line);
        if (c.path) {
            CHECK(path == std::optional<std::string>(c.path));
        } else {
            CHECK_FALSE(path);
        }
    }
}

TEST_CASE("plug-in host: how a run in the host reads, as the task's outcome and its log line") {
    const std::string command = "\"C:\\dt\\DTHOST.exe\" \"C:\\dt\\Plugin\\P.dll\"";
    struct Case {
        ProcessOutcome outcome;
        TaskOutcome::Kind kind;  // Ended: nothing reported ("終了")
        uint32_t code;
        const char* line;  // nullptr: none
    };
    const Case cases[] = {
        {{ProcessOutcome::Ended, 0, 0}, TaskOutcome::Ended, 0, nullptr},  // Run returned, whatever it answered
        {{ProcessOutcome::Ended, 0xC0000005u, 0}, TaskOutcome::Exception, 0xC0000005u,
         "プラグインが異常終了しました(例外0xC0000005):P.dll"},
        {{ProcessOutcome::Ended, 0x80000003u, 0}, TaskOutcome::Exception, 0x80000003u,
         "プラグインが異常終了しました(例外0x80000003):P.dll"},
        {{ProcessOutcome::Ended, dt::HostNoBridge, 0}, TaskOutcome::ErrorExit, dt::HostNoBridge,
         "プラグインを使えません(C:\\dt\\DTPLUG.dllを読み込めません)"},
        {{ProcessOutcome::Ended, dt::HostPluginRefused, 0}, TaskOutcome::ErrorExit, dt::HostPluginRefused,
         "プラグインではありません:P.dll"},
        {{ProcessOutcome::Ended, dt::HostPluginVersion, 0}, TaskOutcome::ErrorExit, dt::HostPluginVersion,
         "対応していないプラグインのバージョンです:P.dll"},
        {{ProcessOutcome::Ended, dt::HostNoPluginPath, 0}, TaskOutcome::ErrorExit, dt::HostNoPluginPath,
         "エラーで終了しました(終了コード251):\"C:\\dt\\DTHOST.exe\" \"C:\\dt\\Plugin\\P.dll\""},
        {{ProcessOutcome::Ended, 7, 0}, TaskOutcome::ErrorExit, 7,  // the plug-in ended the process itself
         "エラーで終了しました(終了コード7):\"C:\\dt\\DTHOST.exe\" \"C:\\dt\\Plugin\\P.dll\""},
        {{ProcessOutcome::NotStarted, 0, 2}, TaskOutcome::StartFailed, 2,
         "起動できませんでした(エラー2):\"C:\\dt\\DTHOST.exe\" \"C:\\dt\\Plugin\\P.dll\""},
        {{ProcessOutcome::TimeLimit, 0, 0}, TaskOutcome::TimeLimit, 0, nullptr},  // its line came at the limit
        {{ProcessOutcome::Cancelled, 0, 0}, TaskOutcome::Cancelled, 0,
         "キャンセルのため終了しました:\"C:\\dt\\DTHOST.exe\" \"C:\\dt\\Plugin\\P.dll\""},
    };
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.outcome.What));
        CAPTURE(c.outcome.ExitCode);
        const auto reported = dt::PluginRunTaskOutcome(c.outcome);
        if (c.kind == TaskOutcome::Ended) {
            CHECK_FALSE(reported);
        } else {
            REQUIRE(reported);
            CHECK(reported->What == c.kind);
            CHECK(reported->Code == c.code);
        }
        const auto line = dt::PluginRunLogLine(c.outcome, command, "P.dll", "C:\\dt");
        if (c.line) {
            CHECK(line == std::optional<std::string>(c.line));
        } else {
            CHECK_FALSE(line);
        }
    }
}
