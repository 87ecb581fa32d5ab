#pragma once
// The night's guard, both sides. The program's side starts it with a run
// that has a finish action and tells it, through a named event, when the run
// needs it no more (the run over, cancelled, its finish action begun or
// stopped by the user): it then leaves without a trace. The guard's side
// waits on the program's process and that event at no cost, and looks at
// the program's main window now and then; if the program ends unmarked, or
// its window stops answering for the hang's limit (every wait of the
// program pumps messages, so that is a real hang), it adds its line to the
// night's record and the LogFile, ends a hung program, and carries out the
// finish action itself with the same countdown (中止 works).
#include <windows.h>

#include <memory>
#include <string>

#include "app/FinishActionRules.h"
#include "app/GuardRules.h"
#include "platform/Seam.h"
#include "platform/WinHandles.h"

namespace dt {

// Starts the guard's process: outside the program's job, so that it
// outlives the program. Tests put a recording double here.
class GuardLauncher {
public:
    virtual ~GuardLauncher() = default;
    virtual bool Launch(const GuardPlan& plan) = 0;
};
extern Seam<GuardLauncher> GuardLauncherSeam;

class NightGuard {
public:
    NightGuard() = default;
    ~NightGuard() { Release(); }
    NightGuard(const NightGuard&) = delete;
    NightGuard& operator=(const NightGuard&) = delete;

    // For a run whose finish action is choice: the guard is started with
    // it. Nothing for a choice that is no action.
    void Start(const FinishChoice& choice, HWND window);
    // The run needs it no more: the guard leaves.
    void Release();

private:
    UniqueHandle finished_;
};

// The guard's side: returns its exit code.
int RunGuard(const GuardPlan& plan);

}  // namespace dt
