#pragma once
// Which task goes to which row of the main list, from the tasks' stored rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dt {

struct TaskSnapshot {
    std::string Name;
    bool Exist = false;
    int16_t ListIndex = -1;
    bool IsCustom = false;
    bool RunEnabled = false;
};

struct TaskRow {
    int32_t TaskIndex;  // index in TaskLists
    std::string Label;
    bool Ticked;
};

struct TaskListPlan {
    std::vector<TaskRow> Rows;             // task rows, top to bottom
    std::vector<int16_t> ListIndexes;      // the new ListIndex of every task
    std::vector<std::string> LogLines;     // in the order they are to be logged
};

// Rows in stored order (ties in task order, gaps closed), then the tasks
// without a stored row. Tasks that do not exist get no row and ListIndex -1.
TaskListPlan PlanTaskList(const std::vector<TaskSnapshot>& tasks);

// Where the selected row goes when moved one up or down: the rows of the
// list's tasks trade places among themselves, and the last row (the finish
// action) stays last. Nothing when no row is selected (-1), for the finish
// row itself, and at either end of the tasks' rows.
std::optional<int> RowMoveTarget(int selected, int rowCount, bool up);

// A task's row text: custom tasks are marked "(User)".
std::string TaskRowLabel(const std::string& name, bool isCustom);

}  // namespace dt
