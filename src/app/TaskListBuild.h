#pragma once
// Building the task list in memory and tearing it down again, as start-up,
// the rescan and the main window's unload do it.

namespace dt {

// Plug-in tasks, then the six built-in tasks, then the nine custom tasks.
void BuildTaskLists();
// Releases every task; each saves its own settings as it goes.
void ReleaseAllTasks();

}  // namespace dt
