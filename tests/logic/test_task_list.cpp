#include <doctest/doctest.h>

#include "core/SettingsStore.h"
#include "app/TaskListOrder.h"
#include "core/basApps.h"

using dt::PlanTaskList;
using dt::TaskSnapshot;

namespace {

std::vector<int32_t> RowTasks(const dt::TaskListPlan& plan) {
    std::vector<int32_t> rows;
    for (const auto& row : plan.Rows) rows.push_back(row.TaskIndex);
    return rows;
}

TaskSnapshot Task(const char* name, bool exist, int16_t listIndex, bool custom = false) {
    return {name, exist, listIndex, custom, false};
}

}  // namespace

TEST_CASE("rows follow the stored order; ties keep task order; new tasks join the end") {
    struct Case {
        const char* name;
        std::vector<TaskSnapshot> tasks;
        std::vector<int32_t> rows;
        std::vector<int16_t> listIndexes;
    };
    const Case cases[] = {
        {"first start: task order, missing tasks left out",
         {Task("a", true, -1), Task("b", false, -1), Task("c", true, -1)},
         {0, 2},
         {0, -1, 1}},
        {"stored rows 0, 2 and 5 close up",
         {Task("a", true, 5), Task("b", true, 0), Task("c", true, 2)},
         {1, 2, 0},
         {2, 0, 1}},
        {"two share a row, a third is higher",
         {Task("a", true, 4), Task("b", true, 1), Task("c", true, 1)},
         {1, 2, 0},
         {2, 0, 1}},
        {"a task that stopped existing loses its row; a new one joins the end",
         {Task("a", true, 0), Task("gone", false, 1), Task("b", true, 2), Task("new", true, -1)},
         {0, 2, 3},
         {0, -1, 1, 2}},
        {"a stored row below -1 is neither shown nor changed",
         {Task("a", true, -7), Task("b", true, 0)},
         {1},
         {-7, 0}},
        {"no task exists", {Task("a", false, 3), Task("b", false, -1)}, {}, {-1, -1}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const auto plan = PlanTaskList(c.tasks);
        CHECK(RowTasks(plan) == c.rows);
        CHECK(plan.ListIndexes == c.listIndexes);
    }
}

TEST_CASE("log lines: counts, then placed tasks, then the rest with あり/なし") {
    const auto plan = PlanTaskList({Task("a", true, 1), Task("b", false, 0), Task("c", true, -1),
                                    Task("d", true, -3), Task("u", true, 0, true)});
    CHECK(plan.LogLines == std::vector<std::string>{"全タスク数:5", "使用できるタスク数:4", "u:あり",
                                                    "a:あり", "b:なし", "c:あり"});
}

TEST_CASE("custom task rows are marked (User) and keep their tick") {
    std::vector<TaskSnapshot> tasks{Task("bat", true, -1, true), Task("x", true, -1)};
    tasks[0].RunEnabled = true;
    const auto plan = PlanTaskList(tasks);
    REQUIRE(plan.Rows.size() == 2);
    CHECK(plan.Rows[0].Label == "bat(User)");
    CHECK(plan.Rows[0].Ticked);
    CHECK(plan.Rows[1].Label == "x");
    CHECK_FALSE(plan.Rows[1].Ticked);
}

TEST_CASE("moving a row: tasks trade places among themselves; the finish row stays last") {
    struct Case {
        const char* name;
        int selected, rowCount;
        bool up;
        int target;  // -1: the move is refused
    };
    const Case cases[] = {
        {"second row up", 1, 4, true, 0},
        {"top row down", 0, 4, false, 1},
        {"row above the finish row up", 2, 4, true, 1},
        {"top row up", 0, 4, true, -1},
        {"row above the finish row down", 2, 4, false, -1},
        {"finish row up", 3, 4, true, -1},
        {"finish row down", 3, 4, false, -1},
        {"nothing selected, up", -1, 4, true, -1},
        {"nothing selected, down", -1, 4, false, -1},
        {"a lone task up", 0, 2, true, -1},
        {"a lone task down", 0, 2, false, -1},
        {"only the finish row", 0, 1, false, -1},
        {"empty list", 0, 0, false, -1},
        {"empty list, nothing selected", -1, 0, true, -1},
        {"a selection beyond the list", 7, 4, true, -1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const auto target = dt::RowMoveTarget(c.selected, c.rowCount, c.up);
        CHECK(target.value_or(-1) == c.target);
    }
}
