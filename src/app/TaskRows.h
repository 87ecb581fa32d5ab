#pragma once
// The night's plan as the main list shows it: the rows in order, which tasks
// each runs (their places in TaskLists) and its tick, the finish row last.
// The list shows it and edits it here, the run reads it, and the tasks'
// stored rows and ticks are written from it when the settings are saved.
// No Windows calls.
#include <cstddef>
#include <optional>
#include <vector>

namespace dt {

class TaskRows {
public:
    struct Row {
        std::vector<size_t> Tasks;  // none for the finish row
        bool Ticked = false;
        bool Fixed = false;  // the tick is set by policy
    };

    void Reset(std::vector<Row> taskRows, const Row& finish);
    int Count() const { return static_cast<int>(rows_.size()); }  // task rows and the finish row
    int FinishRow() const { return Count() - 1; }
    // A row outside the plan reads as an empty row, not ticked.
    const Row& At(int row) const;
    bool Ticked(int row) const { return At(row).Ticked; }
    bool AnyTicked() const;
    // False, and nothing changes, for a fixed row or one outside the plan.
    bool SetTicked(int row, bool ticked);
    // A task row trades places with the one above or below it (the finish
    // row stays last); its new place, or nothing when it cannot move.
    std::optional<int> Move(int row, bool up);

private:
    std::vector<Row> rows_{Row{}};
};

}  // namespace dt
