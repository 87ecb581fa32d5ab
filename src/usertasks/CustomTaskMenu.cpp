#include "usertasks/CustomTaskMenu.h"

#include "usertasks/CustomTaskRules.h"

namespace dt {

std::vector<CustomTaskMenuItem> CustomTaskMenuItems(const std::vector<CustomTaskMenuSlot>& slots) {
    std::vector<CustomTaskMenuItem> items;
    for (int k = 1; k <= CustomTaskMenuItemCount; ++k) {
        const size_t cell = static_cast<size_t>(k - 1);
        const CustomTaskMenuSlot slot = cell < slots.size() ? slots[cell] : CustomTaskMenuSlot{};
        items.push_back({CustomTaskMenuOffset(k), CustomTaskMenuCaption(slot.TaskName, k), slot.InUse});
    }
    return items;
}

int CustomTaskMenuOffset(int k) { return k - 1; }

std::optional<int> CustomTaskOfMenuItem(int offset) {
    if (offset < 0 || offset >= CustomTaskMenuItemCount) return std::nullopt;
    return offset + 1;
}

}  // namespace dt
