#pragma once
// The task list in memory and the built-in tasks through their interface.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/clsTaskList.h"

namespace dt {

// Plug-in tasks first, then the six built-in tasks, then the nine custom tasks.
extern std::vector<clsTaskList> TaskLists;
// The built-in tasks again, in the same order, through their interface.
extern std::vector<std::shared_ptr<clsApps>> Apps;

// Index in TaskLists of each built-in task.
extern int32_t NortonIndex, ChkdskIndex, ScandiskIndex, DefragIndex, DefragMMCTaskIndex,
    DefragXPIndex;

// Upper indexes, -1 when empty.
int32_t TaskListUpper();
int32_t AppsUpper();

void AppendTask(std::shared_ptr<TaskMembers> task);  // adds a wrapper to TaskLists
void ReleaseApps();
void ReleaseTaskLists();
// Back to the state before the first build: no tasks, every index -1.
void ResetTaskLists();

}  // namespace dt
