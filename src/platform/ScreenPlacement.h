#pragma once
// Where a window goes among the monitors' work areas: a stored position
// moved into the work area of the monitor it is on (or the nearest one), a
// dialog centred on its owner within the owner's monitor. Any unit, any
// sign (a monitor left of the primary has negative coordinates). No Windows
// calls.
#include <cstdint>
#include <vector>

namespace dt {

struct WindowRect {
    int32_t Left, Top, Width, Height;
};

struct ScreenArea {
    int32_t Left, Top, Right, Bottom;
};

// Of the areas (at least one), the one the window overlaps most; when it
// overlaps none, the nearest.
const ScreenArea& AreaOf(const WindowRect& window, const std::vector<ScreenArea>& areas);

// A stored place (its values may be anything a hand-edited store holds):
// the left and top that bring the window wholly into the area of the
// monitor it is on; one larger than that area keeps its left or top edge
// in it.
void PlaceOnScreen(const WindowRect& stored, const std::vector<ScreenArea>& areas, int32_t& left, int32_t& top);

// A window of width and height centred on its owner, then brought into the
// owner's monitor's area the same way.
void CentreOnOwner(const WindowRect& owner, int32_t width, int32_t height, const std::vector<ScreenArea>& areas,
                   int32_t& left, int32_t& top);

}  // namespace dt
