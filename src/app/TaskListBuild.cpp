#include "app/TaskListBuild.h"

#include "app/BuiltinTaskCreation.h"
#include "tasks/DriveSelection.h"
#include "usertasks/basCustom.h"
#include "usertasks/basDLL.h"
#include "core/basApps.h"

namespace dt {

void BuildTaskLists() {
    const DriveTypesSnapshot driveTypes;
    ReleaseTaskLists();
    ScanPlugins();  // plug-in tasks lead the list
    CreateBuiltinTasks();
    LoadCustomTasks();
}

void ReleaseAllTasks() {
    ReleaseApps();
    ReleasePlugins();
    ReleaseCustomTasks();
    ReleaseTaskLists();
}

TaskListsScope::~TaskListsScope() {
    try {
        ReleaseAllTasks();
    } catch (...) {
        // Each task saves what it can; the program is ending either way.
    }
}

}  // namespace dt
