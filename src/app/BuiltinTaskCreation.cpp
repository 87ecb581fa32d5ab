// The six built-in task objects, which drive the system's tools.
#include "app/BuiltinTaskCreation.h"

#include "core/basApps.h"
#include "mmcdefrag/clsDefragMMC.h"
#include "tasks/clsChkdsk.h"
#include "tasks/clsDefrag.h"
#include "tasks/clsDefragXP.h"
#include "tasks/clsNortonAntiVirus.h"
#include "tasks/clsScandisk.h"

namespace dt {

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

}  // namespace dt
