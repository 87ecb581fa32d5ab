// Several monitors, one left of the primary (negative coordinates): the
// main window's stored place stays on it, and a dialog opens centred on its
// owner there, not in the primary's corner.
#include <doctest/doctest.h>

#include <memory>

#include "FixedDisplay.h"
#include "MainWindowFixture.h"
#include "app/frmFinish.h"
#include "platform/Twips.h"

using namespace dttest;

namespace {

RECT WindowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

}  // namespace

TEST_CASE("monitors: the stored place on a monitor left of the primary, and a dialog centred on its owner there") {
    auto display = std::make_shared<FixedDisplay>(96);
    display->SetWorkAreas({{0, 0, 1920, 1040}, {-1280, -200, 0, 1024}});
    auto seam = dt::DisplayMetricsSeam.Override(display);
    struct Case {
        const char* what;
        int storedLeft, storedTop;  // pixels
        int left, top;
    };
    const Case cases[] = {
        {"wholly on the left monitor", -1000, -150, -1000, -150},
        {"past the left monitor's left edge", -1400, 300, -1280, 300},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        MainFixture f;
        f.Add("タスク", true, 0, true);
        f.store->Write("Dusktender", "WindowPos", "frmMain_Left", std::to_string(dt::PixelsToTwipsX(c.storedLeft)));
        f.store->Write("Dusktender", "WindowPos", "frmMain_Top", std::to_string(dt::PixelsToTwipsY(c.storedTop)));
        dt::frmMain& main = f.Load();
        const RECT placed = WindowRectOf(main.Handle());
        CHECK(placed.left == c.left);
        CHECK(placed.top == c.top);

        auto finish = std::make_shared<dt::frmFinish>();
        REQUIRE(finish->Load(main.Handle(), dt::FinishChoice{0, false}));
        const RECT dialog = WindowRectOf(finish->Handle());
        const int width = dialog.right - dialog.left, height = dialog.bottom - dialog.top;
        CHECK(dialog.left == placed.left + ((placed.right - placed.left) - width) / 2);
        CHECK(dialog.top == placed.top + ((placed.bottom - placed.top) - height) / 2);
        CHECK(dialog.left < 0);  // on the left monitor, not clamped to the primary
        CHECK(dialog.left >= -1280);
    }
}
