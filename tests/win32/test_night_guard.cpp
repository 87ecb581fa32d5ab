// The night's guard as a run starts and lets it go: for a run with a finish
// action only, with the plan of that action and the program's own process
// and window; told through its event that the run needs it no more once
// the run is over or its finish action has begun.
#include <doctest/doctest.h>

#include "MainWindowFixture.h"
#include "app/GuardRules.h"
#include "platform/TextConv.h"
#include "platform/WinHandles.h"

using namespace dttest;
using dt::frmMain;

namespace {

// The guard's event as the guard holds it, opened while the run goes.
dt::UniqueHandle GuardEvent() {
    return dt::UniqueHandle(OpenEventW(SYNCHRONIZE, FALSE, dt::Widen(dt::GuardEventName(GetCurrentProcessId())).c_str()));
}
// Whether it is set: the run let the guard go.
bool Released(const dt::UniqueHandle& event) { return event && WaitForSingleObject(event.get(), 0) == WAIT_OBJECT_0; }

}  // namespace

TEST_CASE("night guard: started with the finish action's plan, let go once the finish action begins") {
    MainFixture f;
    FakeTask& a = f.Add("A", true, 0, true);
    f.store->Write("Dusktender", "Settings", "FinishAction", "2");
    f.store->Write("Dusktender", "Settings", "Force", "True");
    frmMain& main = f.Load();
    bool releasedDuringTask = true, releasedAtFinish = false;
    dt::UniqueHandle event;
    a.OnRun = [&] {
        event = GuardEvent();
        releasedDuringTask = !event || Released(event);
    };
    // The log-off asked at once (no countdown here): the guard is let go before it.
    f.system->OnCall = [&] {
        if (f.system->Journal.back().rfind("exit ", 0) == 0) releasedAtFinish = Released(event);
    };
    f.Click(frmMain::IdCmdRun);
    REQUIRE(f.guards->Plans.size() == 1);
    const dt::GuardPlan& plan = f.guards->Plans[0];
    CHECK(plan.ProgramId == GetCurrentProcessId());
    CHECK(plan.Window == reinterpret_cast<uintptr_t>(main.Handle()));
    CHECK(plan.Action == 2);
    CHECK(plan.Force);
    CHECK(plan.CountdownSeconds == 0);
    CHECK(plan.HangMs == 10u * 60 * 1000);
    CHECK_FALSE(releasedDuringTask);  // guarded while the task ran
    CHECK(releasedAtFinish);          // the session's end is the program's own
}

TEST_CASE("night guard: none for a run without a finish action; a cancelled run lets it go") {
    SUBCASE("finish row not ticked") {
        MainFixture f;
        f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
        f.Load();
        f.Click(frmMain::IdCmdRun);
        CHECK(f.guards->Plans.empty());
    }
    SUBCASE("cancelled during a task") {
        MainFixture f;
        FakeTask& a = f.Add("A", true, 0, true);
        frmMain& main = f.Load();
        dt::UniqueHandle event;
        a.OnRun = [&] {
            event = GuardEvent();
            main.Cancel();
        };
        f.Click(frmMain::IdCmdRun);
        CHECK(f.guards->Plans.size() == 1);
        REQUIRE(event);
        CHECK(Released(event));
        CHECK(f.Count("exit 25") == 0);
    }
}
