/*
 * Checks the task list's row model: rows carrying task indices, a tick and a fixed flag, followed
 * by a finish row that stays last after every move. Each case starts from a fresh three-row list,
 * so one move or tick cannot leak into the next.
 */
#include <doctest/doctest.h>

#include "app/TaskRows.h"

namespace {

dt::TaskRows ThreeRows() {
    dt::TaskRows rows;
    // Rows 0 to 2 hold tasks {4}, {0,2} and {1}. Row 0 is ticked and row 2's tick cannot change.
    // The finish row after them is ticked and empty, so Count() is 4.
    rows.Reset({{{4}, true, false}, {{0, 2}, false, false}, {{1}, false, true}}, {{}, true, false});
    return rows;
}

}  // namespace

TEST_CASE("task rows: a move is one trade of two task rows, their tasks and ticks together; the finish row stays last") {
    struct Case {
        int row;
        bool up;
        std::optional<int> to;
    };
    // Refused with no target: row 0 up, row 2 down, the finish row itself, and indices outside the
    // list.
    const Case cases[] = {{1, true, 0}, {0, false, 1}, {0, true, std::nullopt}, {2, false, std::nullopt},
                          {3, true, std::nullopt}, {-1, false, std::nullopt}, {9, true, std::nullopt}};
    for (const Case& c : cases) {
        CAPTURE(c.row);
        CAPTURE(c.up);
        dt::TaskRows rows = ThreeRows();
        CHECK(rows.Move(c.row, c.up) == c.to);
        if (!c.to) {
            CHECK(rows.At(0).Tasks == std::vector<size_t>{4});
            continue;
        }
        // The two rows trade tasks and ticks, checked against an untouched list built the same
        // way.
        CHECK(rows.At(*c.to).Tasks == ThreeRows().At(c.row).Tasks);
        CHECK(rows.At(c.row).Tasks == ThreeRows().At(*c.to).Tasks);
        CHECK(rows.Ticked(*c.to) == ThreeRows().Ticked(c.row));
        CHECK(rows.Ticked(rows.FinishRow()));
        CHECK(rows.At(rows.FinishRow()).Tasks.empty());
    }
}

TEST_CASE("task rows: ticks change except on a fixed row; rows outside read as empty and unticked") {
    dt::TaskRows rows = ThreeRows();
    CHECK(rows.SetTicked(1, true));
    CHECK(rows.Ticked(1));
    CHECK_FALSE(rows.SetTicked(2, true));  // fixed by policy
    CHECK_FALSE(rows.Ticked(2));
    CHECK_FALSE(rows.SetTicked(7, true));
    CHECK_FALSE(rows.Ticked(-1));
    CHECK(rows.At(7).Tasks.empty());
    for (int row = 0; row < rows.Count(); ++row) rows.SetTicked(row, false);
    CHECK_FALSE(rows.AnyTicked());
    CHECK(dt::TaskRows().Count() == 1);  // only the finish row before the list is made
}
