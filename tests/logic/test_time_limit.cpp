/*
 * Checks the task time limit from end to end: stored minutes become a wait in milliseconds, and a
 * log line is written when a tool is stopped at the limit. It also checks how each process outcome
 * becomes a task outcome and whether it gets its own log line, and how the dialog parses typed
 * minutes and gives the reason for a refusal.
 */
#include <doctest/doctest.h>

#include <cstdint>
#include <memory>

#include "app/TimeLimitRules.h"
#include "core/AppSettings.h"
#include "core/SettingsStore.h"
#include "tasks/ToolCommandLines.h"

using dt::ProcessOutcome;
using dt::TaskOutcome;

TEST_CASE("time limit: minutes of the setting become the wait; none for 0, absent or damaged") {
    auto store = std::make_shared<dt::MemorySettingsStore>();
    // Option reads go to the memory store. No entry is erased between cases, so the absent case
    // must run first, before anything is written.
    const auto seam = dt::SettingsStoreSeam.Override(store);
    struct Case {
        const char* stored;  // nullptr: absent
        int minutes;
        uint32_t ms;
    };
    // Minutes become minutes × 60,000 ms. 71,582 gives 4,294,920,000, under the 32-bit maximum of
    // 4,294,967,295, while 71,583 would need 4,294,980,000 and is clamped to 0xFFFFFFFE. Zero,
    // negative or non-numeric text gives no limit, and blanks around a number are ignored.
    const Case cases[] = {
        {nullptr, 0, dt::NoTimeLimit}, {"0", 0, dt::NoTimeLimit},   {"-5", 0, dt::NoTimeLimit},
        {"abc", 0, dt::NoTimeLimit},   {"1", 1, 60000},             {" 30 ", 30, 1800000},
        {"71582", 71582, 4294920000u},  // the last whole minute a wait can count
        {"71583", 71583, 0xFFFFFFFEu},  // beyond it: as long as a wait can count, still a limit
        {"2147483647", 2147483647, 0xFFFFFFFEu},
    };
    for (const Case& c : cases) {
        CAPTURE(c.stored ? c.stored : "<absent>");
        if (c.stored) store->Write("Dusktender", "Settings", "TaskTimeLimit", c.stored);
        const dt::ToolTimeLimit limit = dt::TimeLimitFromMinutes(dt::ReadTaskTimeLimitMinutes());
        CHECK(limit.Minutes == c.minutes);
        CHECK(limit.Milliseconds == c.ms);
    }
}

TEST_CASE("time limit: the log line at the limit, and each tool outcome as the task's outcome") {
    CHECK(dt::TimeLimitLogLine(30, "\"C:\\Program Files\\t.exe\" /x") ==
          "時間制限(30分)を超えたため終了します:\"C:\\Program Files\\t.exe\" /x");
    struct Case {
        ProcessOutcome outcome;
        TaskOutcome::Kind kind;  // Ended: nothing reported
        uint32_t code;
        bool problemLine;  // a line after the start line
    };
    // ProcessOutcome holds the kind, the exit code and a third value that becomes the code of a
    // failed start. A clean end or a stop at the limit gets no further line; a tool not waited for
    // reports no outcome yet still gets a line.
    const Case cases[] = {
        {{ProcessOutcome::Ended, 0, 0}, TaskOutcome::Success, 0, false},
        {{ProcessOutcome::Ended, 3, 0}, TaskOutcome::ErrorExit, 3, true},
        {{ProcessOutcome::NotStarted, 0, 2}, TaskOutcome::StartFailed, 2, true},
        {{ProcessOutcome::TimeLimit, 0, 0}, TaskOutcome::TimeLimit, 0, false},  // its line came at the limit
        {{ProcessOutcome::NotWaited, 0, 0}, TaskOutcome::Ended, 0, true},
        {{ProcessOutcome::Cancelled, 0, 0}, TaskOutcome::Cancelled, 0, true},
    };
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.outcome.What));
        CAPTURE(c.outcome.ExitCode);
        const auto reported = dt::ToolTaskOutcome(c.outcome);
        if (c.kind == TaskOutcome::Ended) {
            CHECK_FALSE(reported);
        } else {
            REQUIRE(reported);
            CHECK(reported->What == c.kind);
            CHECK(reported->Code == c.code);
        }
        CHECK(dt::ToolOutcomeLogLine(c.outcome, "t.exe").has_value() == c.problemLine);
    }
    CHECK(dt::ToolOutcomeLogLine({ProcessOutcome::Cancelled, 0, 0}, "t.exe /x") == "キャンセルのため終了しました:t.exe /x");
}

TEST_CASE("time-limit dialog: whole minutes from 0 up are taken; anything else is refused with a reason") {
    struct Case {
        const char* typed;
        int minutes;  // -1: refused
        const char* problem;
    };
    const char* const empty = "時間制限が指定されていません。";
    const char* const wrong = "時間制限には 0 以上の整数（分）を指定してください。";
    // Blanks, a plus sign and full-width digits are accepted, up to the int32 maximum. An empty or
    // blank-only entry gets one message, and anything else that isn't a whole number from 0 gets
    // the other.
    const Case cases[] = {
        {"0", 0, nullptr},       {"30", 30, nullptr},     {" 45\t", 45, nullptr},  {"+5", 5, nullptr},
        {"００９０", 90, nullptr},  // typed with a Japanese input method
        {"2147483647", 2147483647, nullptr},
        {"", -1, empty},         {"   ", -1, empty},       {"-1", -1, wrong},      {"-", -1, wrong},
        {"1.5", -1, wrong},      {"1e3", -1, wrong},       {"三十", -1, wrong},    {"30分", -1, wrong},
        {"３ 0", -1, wrong},      {"2147483648", -1, wrong},
    };
    for (const Case& c : cases) {
        CAPTURE(c.typed);
        const auto minutes = dt::ParseTimeLimitMinutes(c.typed);
        const auto problem = dt::TimeLimitProblem(c.typed);
        if (c.minutes < 0) {
            CHECK_FALSE(minutes);
            REQUIRE(problem);
            CHECK(*problem == c.problem);
        } else {
            REQUIRE(minutes);
            CHECK(*minutes == c.minutes);
            CHECK_FALSE(problem);
        }
    }
}
