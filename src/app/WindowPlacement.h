#pragma once
// Where a window goes from its stored position: kept on the primary screen.
#include <cstdint>

namespace dt {

struct WindowRect {
    int32_t Left, Top, Width, Height;  // twips
};

// left/top/width/height: stored values (or the window's own when absent);
// returns the left and top to move the window to.
void PlaceOnScreen(const WindowRect& stored, int32_t screenWidth, int32_t screenHeight,
                   int32_t& left, int32_t& top);

}  // namespace dt
