#include "app/TaskListBuild.h"

#include "usertasks/basCustom.h"
#include "app/basApps.h"

namespace dt {

void BuildTaskLists() {
    ReleaseTaskLists();
    // Plug-in tasks lead the list once they are scanned.
    CreateBuiltinTasks();
    LoadCustomTasks();
}

void ReleaseAllTasks() {
    ReleaseApps();
    ReleaseCustomTasks();
    ReleaseTaskLists();
}

}  // namespace dt
