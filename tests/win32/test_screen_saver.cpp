#include <doctest/doctest.h>

#include <windows.h>

#include "MainWindowFixture.h"
#include "core/basScreenSaveActive.h"

namespace {

bool ScreenSaverActive() {
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active != FALSE;
}

}  // namespace

TEST_CASE("screen saver: switched off for the run, and on after it even if it was off before") {
    // Started on, the run shows the switch off; started off, the end shows the switch on.
    for (const bool before : {true, false}) {
        CAPTURE(before);
        dt::SetScreenSaveActive(before);
        REQUIRE(ScreenSaverActive() == before);
        dttest::MainFixture f;
        const auto realSystem = dt::SystemActionsSeam.Override(nullptr);  // the real system for this one
        dttest::FakeTask& a = f.Add("A", true, 0, true);
        f.store->Write("Dusktender", "Settings", "RunShutdown", "False");
        f.Load();
        bool activeDuringRun = true;
        a.OnRun = [&] { activeDuringRun = ScreenSaverActive(); };
        f.Click(dt::frmMain::IdCmdRun);
        CHECK(a.Runs == 1);
        CHECK_FALSE(activeDuringRun);
        CHECK(ScreenSaverActive());
    }
}
