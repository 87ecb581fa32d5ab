#pragma once
// The custom-task submenu: one item per slot, its caption the slot's task
// name with the slot's number as mnemonic, ticked while the slot is in use.
// The window only applies it to its menu. No Windows calls.
#include <optional>
#include <string>
#include <vector>

namespace dt {

constexpr int CustomTaskMenuItemCount = 9;

// A slot as the menu shows it; a cell without a loaded slot shows as the
// default: no name, no tick.
struct CustomTaskMenuSlot {
    std::string TaskName;
    bool InUse = false;  // the slot's "Usual"
};

struct CustomTaskMenuItem {
    int Offset;           // from the first item's id
    std::string Caption;  // CustomTaskMenuCaption
    bool Ticked;
};

// The nine items, slot 1 first, from the slots at index 0 to 8 (missing
// cells show as empty ones; cells beyond the ninth have no item).
std::vector<CustomTaskMenuItem> CustomTaskMenuItems(const std::vector<CustomTaskMenuSlot>& slots);

// The item of slot number k (1 to 9), as an offset from the first item's id.
int CustomTaskMenuOffset(int k);
// The slot number (1 to 9) of the item at an offset from the first item's
// id; nothing for an offset outside the nine items.
std::optional<int> CustomTaskOfMenuItem(int offset);

}  // namespace dt
