#include "core/TaskbarProgress.h"

#include <shobjidl.h>

#include "platform/ComApartment.h"
#include "platform/WinHandles.h"

namespace dt {

namespace {

// Written out rather than linked: uuid.lib of older kits lacks the newer one.
const CLSID kTaskbarList = {0x56FDF344, 0xFD6D, 0x11D0, {0x95, 0x8A, 0x00, 0x60, 0x97, 0xC9, 0xA0, 0x90}};
const IID kTaskbarList3 = {0xEA1AFB91, 0x9E28, 0x4B86, {0x90, 0xE9, 0x9E, 0x9F, 0x8A, 0x5E, 0xEF, 0xAF}};

TBPFLAG FlagOf(TaskbarState state) {
    switch (state) {
    case TaskbarState::Normal: return TBPF_NORMAL;
    case TaskbarState::Error: return TBPF_ERROR;
    case TaskbarState::None: break;
    }
    return TBPF_NOPROGRESS;
}

}  // namespace

// Made for each change: a run changes it a few times, and no object is
// kept across the run's modal loops.
void SetTaskbarProgress(HWND window, TaskbarState state, uint32_t done, uint32_t total) {
    const ComApartment apartment;
    ComRef<ITaskbarList3> taskbar;
    if (FAILED(apartment.Create(kTaskbarList, kTaskbarList3, ComOut<void>(taskbar))) || FAILED(taskbar.get()->HrInit()))
        return;
    taskbar.get()->SetProgressState(window, FlagOf(state));
    if (state != TaskbarState::None && total > 0) taskbar.get()->SetProgressValue(window, done, total);
}

}  // namespace dt
