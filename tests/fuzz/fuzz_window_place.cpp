// The main window's stored place: four numbers a hand-edited store may hold
// as anything. Input: one line each for Left, Top, Width, Height (read like
// the program reads them, the window's own value when a line is bad), then
// the screen's width and height; the first 24 bytes also serve as six raw
// numbers.
#include "FuzzInput.h"

#include <algorithm>
#include <cstring>

#include "platform/ValueText.h"
#include "platform/ScreenPlacement.h"

namespace {

void CheckPlace(const dt::WindowRect& r, int32_t screenWidth, int32_t screenHeight) {
    int32_t left = -1, top = -1;
    dt::PlaceOnScreen(r, {{0, 0, screenWidth, screenHeight}}, left, top);
    struct Axis {
        int64_t stored, extent, screen, placed;
    };
    for (const Axis a : {Axis{r.Left, r.Width, screenWidth, left}, Axis{r.Top, r.Height, screenHeight, top}}) {
        FUZZ_REQUIRE(a.placed >= 0);
        // Never pushed further right or down than it was stored.
        FUZZ_REQUIRE(a.placed <= std::max<int64_t>(a.stored, 0));
        // A window that fits on the screen ends on it...
        if (a.extent >= 0 && a.extent <= a.screen) FUZZ_REQUIRE(a.placed + a.extent <= a.screen);
        // ...and one already wholly on it stays where it was.
        if (a.extent >= 0 && a.stored >= 0 && a.stored + a.extent <= a.screen) FUZZ_REQUIRE(a.placed == a.stored);
        // Even a damaged (negative) size never puts it past the screen's edge.
        FUZZ_REQUIRE(a.placed <= a.screen);
        // One larger than the screen keeps its left or top edge visible.
        if (a.extent > a.screen) FUZZ_REQUIRE(a.placed == 0);
    }
}

// Beside a second monitor as large, left of the first (negative
// coordinates): a window that fits ends wholly on one of the two.
void CheckTwoMonitors(const dt::WindowRect& r, int32_t width, int32_t height) {
    int32_t left = 0, top = 0;
    dt::PlaceOnScreen(r, {{0, 0, width, height}, {-width, 0, 0, height}}, left, top);
    if (r.Width < 0 || r.Width > width || r.Height < 0 || r.Height > height) return;
    const int64_t right = int64_t{left} + r.Width;
    FUZZ_REQUIRE((left >= 0 && right <= width) || (left >= -int64_t{width} && right <= 0));
    FUZZ_REQUIRE(top >= 0 && int64_t{top} + r.Height <= height);
}

int32_t ScreenSide(int64_t v) { return static_cast<int32_t>(1 + (v < 0 ? -(v + 1) : v) % 400000); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const dt::WindowRect own{1000, 2000, 4335, 2895};
    const std::string left = in.Field(), top = in.Field(), width = in.Field(), height = in.Field();
    const dt::WindowRect stored{dt::TextToInt32(left, own.Left), dt::TextToInt32(top, own.Top),
                                dt::TextToInt32(width, own.Width), dt::TextToInt32(height, own.Height)};
    // A bad line costs only its own value.
    int64_t n = 0;
    if (!dt::TryTextToInt(left, INT32_MIN, INT32_MAX, n)) FUZZ_REQUIRE(stored.Left == own.Left);
    if (!dt::TryTextToInt(top, INT32_MIN, INT32_MAX, n)) FUZZ_REQUIRE(stored.Top == own.Top);
    if (!dt::TryTextToInt(width, INT32_MIN, INT32_MAX, n)) FUZZ_REQUIRE(stored.Width == own.Width);
    if (!dt::TryTextToInt(height, INT32_MIN, INT32_MAX, n)) FUZZ_REQUIRE(stored.Height == own.Height);
    // Screens in twips: 15 per pixel, up to a few tens of thousands of pixels.
    const int32_t screenWidth = ScreenSide(dt::TextToInt32(in.Field(), 15360));
    const int32_t screenHeight = ScreenSide(dt::TextToInt32(in.Field(), 11520));
    CheckPlace(stored, screenWidth, screenHeight);
    CheckTwoMonitors(stored, screenWidth, screenHeight);

    if (size >= 24) {
        int32_t raw[6];
        std::memcpy(raw, data, sizeof raw);
        CheckPlace({raw[0], raw[1], raw[2], raw[3]}, ScreenSide(raw[4]), ScreenSide(raw[5]));
        CheckTwoMonitors({raw[0], raw[1], raw[2], raw[3]}, ScreenSide(raw[4]), ScreenSide(raw[5]));
    }
    return 0;
}
