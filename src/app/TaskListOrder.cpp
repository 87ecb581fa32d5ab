#include "app/TaskListOrder.h"

#include <algorithm>

namespace dt {

std::string TaskRowLabel(const std::string& name, bool isCustom) {
    return isCustom ? name + "(User)" : name;
}

std::optional<int> RowMoveTarget(int selected, int rowCount, bool up) {
    const int finishRow = rowCount - 1;
    if (selected < 0 || selected >= finishRow) return std::nullopt;
    const int target = up ? selected - 1 : selected + 1;
    if (target < 0 || target >= finishRow) return std::nullopt;
    return target;
}

TaskListPlan PlanTaskList(const std::vector<TaskSnapshot>& tasks) {
    TaskListPlan plan;
    std::vector<int16_t>& index = plan.ListIndexes;
    int existing = 0;
    for (const TaskSnapshot& task : tasks) {
        index.push_back(task.Exist ? task.ListIndex : int16_t{-1});
        if (task.Exist) ++existing;
    }
    plan.LogLines.push_back("全タスク数:" + std::to_string(tasks.size()));
    plan.LogLines.push_back("使用できるタスク数:" + std::to_string(existing));

    const std::vector<int16_t> stored = index;  // rows given below must not re-qualify
    auto append = [&](size_t j) {
        index[j] = static_cast<int16_t>(plan.Rows.size());
        plan.Rows.push_back({static_cast<int32_t>(j), TaskRowLabel(tasks[j].Name, tasks[j].IsCustom),
                             tasks[j].RunEnabled});
    };
    // Tasks with a stored row, in row order, ties in task order.
    std::vector<size_t> placed;
    for (size_t j = 0; j < tasks.size(); ++j)
        if (stored[j] >= 0) placed.push_back(j);
    std::stable_sort(placed.begin(), placed.end(),
                     [&](size_t a, size_t b) { return stored[a] < stored[b]; });
    for (size_t j : placed) {
        plan.LogLines.push_back(tasks[j].Name + ":あり");
        append(j);
    }
    // Then the tasks without one; those that do not exist are only logged.
    for (size_t j = 0; j < tasks.size(); ++j) {
        if (stored[j] != -1) continue;
        plan.LogLines.push_back(tasks[j].Name + (tasks[j].Exist ? ":あり" : ":なし"));
        if (tasks[j].Exist) append(j);
    }
    return plan;
}

}  // namespace dt
