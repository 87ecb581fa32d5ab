#include "core/basApps.h"


namespace dt {

std::vector<clsTaskList> TaskLists;
std::vector<std::shared_ptr<clsApps>> Apps;
int32_t NortonIndex = -1, ChkdskIndex = -1, ScandiskIndex = -1, DefragIndex = -1,
        DefragMMCTaskIndex = -1, DefragXPIndex = -1;

int32_t TaskListUpper() { return static_cast<int32_t>(TaskLists.size()) - 1; }
int32_t AppsUpper() { return static_cast<int32_t>(Apps.size()) - 1; }

void AppendTask(std::shared_ptr<TaskMembers> task) {
    clsTaskList wrapper;
    wrapper.Class(std::move(task));
    TaskLists.push_back(std::move(wrapper));
}

void ReleaseApps() { Apps.clear(); }

void ReleaseTaskLists() { TaskLists.clear(); }

void ResetTaskLists() {
    Apps.clear();
    TaskLists.clear();
    NortonIndex = ChkdskIndex = ScandiskIndex = DefragIndex = DefragMMCTaskIndex = DefragXPIndex = -1;
}

}  // namespace dt
