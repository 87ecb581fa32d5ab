#pragma once
// The main window's own settings in section "Settings": the finish row's
// tick, the finish action, the countdown before it and the two options of
// its menu, as the window holds them (the names and defaults are in the
// options table). No Windows calls.
#include <cstdint>

#include "app/FinishActionRules.h"

namespace dt {

struct MainSettings {
    bool RunShutdown = true;  // the finish row ticked: a fresh install shuts down after a run
    FinishChoice Finish;
    bool ScreenSaverOff = true;  // no screen saver while a run goes on
    bool AutoEnd = false;        // the program ends when every task is done

    // A missing or damaged value takes its default.
    static MainSettings Read();
    void Save() const;
};

}  // namespace dt
