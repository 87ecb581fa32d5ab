#include "platform/ScreenPlacement.h"

#include <algorithm>

namespace dt {

namespace {

// 64-bit sums throughout: stored values may be anything.
int64_t Overlap(int64_t a1, int64_t a2, int64_t b1, int64_t b2) { return std::max<int64_t>(0, std::min(a2, b2) - std::max(a1, b1)); }
int64_t Gap(int64_t a1, int64_t a2, int64_t b1, int64_t b2) { return std::max<int64_t>({0, b1 - a2, a1 - b2}); }

// The start that puts [start, start + extent) inside [low, high); one longer
// than that keeps its start at low, and a start never leaves [low, high]
// (a negative extent from a damaged store).
int32_t Into(int64_t start, int64_t extent, int64_t low, int64_t high) {
    if (start + extent > high) start = high - extent;
    start = std::min(start, high);
    return static_cast<int32_t>(std::max(start, low));
}

}  // namespace

const ScreenArea& AreaOf(const WindowRect& w, const std::vector<ScreenArea>& areas) {
    const int64_t right = int64_t{w.Left} + w.Width, bottom = int64_t{w.Top} + w.Height;
    const ScreenArea* best = &areas.front();
    int64_t bestOverlap = -1, bestGap = INT64_MAX;
    for (const ScreenArea& a : areas) {
        const int64_t overlap = Overlap(w.Left, right, a.Left, a.Right) * Overlap(w.Top, bottom, a.Top, a.Bottom);
        const int64_t gap = Gap(w.Left, right, a.Left, a.Right) + Gap(w.Top, bottom, a.Top, a.Bottom);
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && gap < bestGap)) {
            best = &a;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    return *best;
}

void PlaceOnScreen(const WindowRect& stored, const std::vector<ScreenArea>& areas, int32_t& left, int32_t& top) {
    const ScreenArea& area = AreaOf(stored, areas);
    left = Into(stored.Left, stored.Width, area.Left, area.Right);
    top = Into(stored.Top, stored.Height, area.Top, area.Bottom);
}

void CentreOnOwner(const WindowRect& owner, int32_t width, int32_t height, const std::vector<ScreenArea>& areas,
                   int32_t& left, int32_t& top) {
    const int64_t x = owner.Left + (int64_t{owner.Width} - width) / 2;
    const int64_t y = owner.Top + (int64_t{owner.Height} - height) / 2;
    const ScreenArea& area = AreaOf(owner, areas);
    left = Into(x, width, area.Left, area.Right);
    top = Into(y, height, area.Top, area.Bottom);
}

}  // namespace dt
