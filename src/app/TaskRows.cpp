#include "app/TaskRows.h"

#include <utility>

#include "app/TaskListOrder.h"

namespace dt {

void TaskRows::Reset(std::vector<Row> taskRows, const Row& finish) {
    rows_ = std::move(taskRows);
    rows_.push_back(finish);
    rows_.back().Tasks.clear();
}

const TaskRows::Row& TaskRows::At(int row) const {
    static const Row none;
    return row >= 0 && row < Count() ? rows_[static_cast<size_t>(row)] : none;
}

bool TaskRows::AnyTicked() const {
    for (const Row& row : rows_)
        if (row.Ticked) return true;
    return false;
}

bool TaskRows::SetTicked(int row, bool ticked) {
    if (row < 0 || row >= Count() || rows_[static_cast<size_t>(row)].Fixed) return false;
    rows_[static_cast<size_t>(row)].Ticked = ticked;
    return true;
}

std::optional<int> TaskRows::Move(int row, bool up) {
    const auto target = RowMoveTarget(row, Count(), up);
    if (target) std::swap(rows_[static_cast<size_t>(row)], rows_[static_cast<size_t>(*target)]);
    return target;
}

}  // namespace dt
