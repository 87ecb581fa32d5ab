#include "app/basApps.h"

#include "mmcdefrag/clsDefragMMC.h"
#include "tasks/clsChkdsk.h"
#include "tasks/clsDefrag.h"
#include "tasks/clsDefragXP.h"
#include "tasks/clsNortonAntiVirus.h"
#include "tasks/clsScandisk.h"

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

namespace {

template <class Task>
void CreateBuiltin(int32_t& indexGlobal) {
    auto task = std::make_shared<Task>();
    Apps.push_back(task);
    AppendTask(task);
    indexGlobal = TaskListUpper();
}

}  // namespace

void CreateBuiltinTasks() {
    Apps.clear();
    CreateBuiltin<clsNortonAntiVirus>(NortonIndex);
    CreateBuiltin<clsChkdsk>(ChkdskIndex);
    CreateBuiltin<clsScandisk>(ScandiskIndex);
    CreateBuiltin<clsDefrag>(DefragIndex);
    CreateBuiltin<clsDefragMMC>(DefragMMCTaskIndex);
    CreateBuiltin<clsDefragXP>(DefragXPIndex);
}

void ReleaseApps() { Apps.clear(); }

void ReleaseTaskLists() { TaskLists.clear(); }

void ResetTaskLists() {
    Apps.clear();
    TaskLists.clear();
    NortonIndex = ChkdskIndex = ScandiskIndex = DefragIndex = DefragMMCTaskIndex = DefragXPIndex = -1;
}

}  // namespace dt
