#include <doctest/doctest.h>

#include "app/GuardRules.h"

using dt::GuardPlan;

TEST_CASE("guard: the plan goes to the guard's command line and back; any other command line is no guard's") {
    GuardPlan plan;
    plan.ProgramId = 4294967295u;
    plan.Window = 0x1234567890ull;
    plan.Action = 2;
    plan.Force = true;
    plan.CountdownSeconds = 3600;
    plan.HangMs = 600000;
    CHECK(dt::GuardOptions(plan) == "/GUARD:4294967295,78187493520,2,1,3600,600000");
    CHECK(dt::ParseGuardOptions(dt::GuardOptions(plan)) == plan);
    for (const char* other : {"", "/AUTORUN", "/GUARD:", "/GUARD:1,2,3,0,60", "/GUARD:1,2,3,0,60,1000,7",
                              "/GUARD:1,2,5,0,60,1000", "/GUARD:1,2,3,2,60,1000", "/GUARD:1,2,3,0,3601,1000",
                              "/GUARD:1,2,3,0,60,0", "/GUARD:1,2,-3,0,60,1000", "/GUARD:1,,3,0,60,1000",
                              "/guard:1,2,3,0,60,1000", "/GUARD:1,2,3,0,60,1000 /AUTORUN", "/GUARD:4294967296,2,3,0,60,1000"}) {
        CAPTURE(other);
        CHECK_FALSE(dt::ParseGuardOptions(other).has_value());
    }
}

TEST_CASE("guard: its lines, its event's name, how often it looks at the window") {
    CHECK(std::string(dt::GuardProgramEndedLine) == "Dusktender が実行の途中で終了しました");
    CHECK(dt::GuardProgramHungLine(600000) == "Dusktender が応答しなくなりました(10分)");
    CHECK(dt::GuardEventName(42) == "Local\\Dusktender.NightGuard.42");
    CHECK(dt::GuardLookIntervalMs(600000) == 60000);
    CHECK(dt::GuardLookIntervalMs(3000) == 300);
    CHECK(dt::GuardLookIntervalMs(100) == 200);
    CHECK(dt::GuardLookIntervalMs(0xFFFFFFFEu) == 60000);
}
