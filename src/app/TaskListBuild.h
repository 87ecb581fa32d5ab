#pragma once
// Building the task list in memory and tearing it down again, as start-up,
// the rescan and the main window's unload do it.

namespace dt {

// Plug-in tasks, then the six built-in tasks, then the nine custom tasks.
void BuildTaskLists();
// Releases every task; each saves its own settings as it goes.
void ReleaseAllTasks();

// The task list for the life of a scope: built at its start and released
// at its end, whichever way the scope is left, so that no task is left to
// save its settings while the program's globals are being torn down.
class TaskListsScope {
public:
    TaskListsScope() { BuildTaskLists(); }
    ~TaskListsScope();
    TaskListsScope(const TaskListsScope&) = delete;
    TaskListsScope& operator=(const TaskListsScope&) = delete;
};

}  // namespace dt
