#include "app/WindowPlacement.h"

namespace dt {

void PlaceOnScreen(const WindowRect& stored, int32_t screenWidth, int32_t screenHeight,
                   int32_t& left, int32_t& top) {
    // 64-bit sums: stored values may be anything a hand-edited store holds.
    int64_t l = stored.Left, t = stored.Top;
    if (l + stored.Width > screenWidth) l = int64_t{screenWidth} - stored.Width;
    if (t + stored.Height > screenHeight) t = int64_t{screenHeight} - stored.Height;
    left = l < 0 ? 0 : static_cast<int32_t>(l);
    top = t < 0 ? 0 : static_cast<int32_t>(t);
}

}  // namespace dt
