/*
 * Checks how stored text becomes values: truth values and 16- and 32-bit numbers with fallbacks on
 * damaged text, and options saved and read with their own kinds, defaults and ranges. It also
 * checks stored window positions kept on one screen or on several monitors, and a dialog centred
 * on its owner.
 */
#include <doctest/doctest.h>

#include "core/AppSettings.h"
#include "core/Options.h"
#include "core/SettingsStore.h"
#include "platform/ValueText.h"
#include "platform/ScreenPlacement.h"

TEST_CASE("truth values: a whole number of any length counts, only its being zero matters") {
    struct Case {
        const char* text;
        bool value;
    };
    // Any run of digits with an optional sign and blanks around it counts, even past 64 bits; only
    // all zeros gives false.
    const Case cases[] = {
        {"1099511627777", true},          {"-1099511627777", true}, {"99999999999999999999", true},
        {"000000000000000000000000", false}, {"-00000000000000000000", false}, {" +7 ", true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(dt::TextToBool(c.text, !c.value) == c.value);
    }
    // Anything else returns the default passed in, shown by the two defaults giving opposite
    // answers.
    for (const char* bad : {"", "-", "+", "1 2", "0x10", "１２", "True False"}) {
        CAPTURE(bad);
        CHECK(dt::TextToBool(bad, true));
        CHECK_FALSE(dt::TextToBool(bad, false));
    }
}

TEST_CASE("stored booleans and numbers fall back on damaged text") {
    CHECK(dt::TextToBool("True", false));
    CHECK(dt::TextToBool("tRUE", false));
    CHECK_FALSE(dt::TextToBool("FALSE", true));
    CHECK(dt::TextToBool("-1", false));
    CHECK_FALSE(dt::TextToBool("0", true));
    CHECK(dt::TextToBool("", true));
    CHECK_FALSE(dt::TextToBool("yes", false));
    CHECK(dt::TextToBool("yes", true));

    CHECK(dt::TextToInt16("-1", 7) == -1);
    CHECK(dt::TextToInt16(" 12 ", 7) == 12);
    // Out of the 16-bit range or with trailing characters, the default comes back rather than a
    // partial number.
    CHECK(dt::TextToInt16("32768", 7) == 7);
    CHECK(dt::TextToInt16("12abc", 7) == 7);
    CHECK(dt::TextToInt16("", 7) == 7);
    CHECK(dt::TextToInt16("-", 7) == 7);
    CHECK(dt::TextToInt32("99999999999999999999999", 3) == 3);
    CHECK(dt::TextToInt32("-2147483648", 3) == INT32_MIN);
}

TEST_CASE("options live in section Settings of Dusktender, each read with its own kind and range") {
    auto store = std::make_shared<dt::MemorySettingsStore>();
    const auto storeSeam = dt::SettingsStoreSeam.Override(store);
    CHECK(dt::ReadBoolOption(dt::Option::RunShutdown));
    CHECK(dt::ReadNumberOption(dt::Option::FinishAction) == 0);
    CHECK(dt::ReadTextOption(dt::Option::LogFile) == "");
    dt::SaveOption(dt::Option::Force, true);
    dt::SaveOption(dt::Option::FinishAction, 3);
    dt::SaveOption(dt::Option::LogFile, std::string("C:\\ログ\\night.log"));
    CHECK(store->Read("Dusktender", "Settings", "Force", "") == "True");
    CHECK(store->Read("Dusktender", "Settings", "FinishAction", "") == "3");
    CHECK(store->Read("Dusktender", "Settings", "LogFile", "") == "C:\\ログ\\night.log");
    // Written in other letter case, the entry still changes what Force reads, so the names match
    // without regard to case.
    store->Write("DUSKTENDER", "settings", "force", "False");
    CHECK_FALSE(dt::ReadBoolOption(dt::Option::Force));
    // Out of a number's range: its default.
    store->Write("Dusktender", "Settings", "TaskTimeLimit", "-5");
    CHECK(dt::ReadNumberOption(dt::Option::TaskTimeLimit) == 0);
}

TEST_CASE("a stored window position keeps the window on the screen") {
    struct Case {
        dt::WindowRect stored;
        int32_t left, top;
    };
    // ScreenArea is left, top, right, bottom; WindowRect is left, top, width, height.
    const std::vector<dt::ScreenArea> screen{{0, 0, 15360, 11520}};
    // Past the right edge, the window is moved to end there: 15,360 − 4,335 = 11,025. A window too
    // large goes to the left or top edge.
    const Case cases[] = {
        {{1000, 2000, 4335, 2895}, 1000, 2000},          // fits
        {{20000, 100, 4335, 2895}, 15360 - 4335, 100},   // flush right
        {{-300, -45000, 4335, 2895}, 0, 0},              // minimised: negative
        {{500, 500, 20000, 20000}, 0, 0},                // larger than the screen
        {{INT32_MAX, INT32_MAX, INT32_MAX, 1}, 0, 11520 - 1},
        {{INT32_MAX, 100, -5, 10}, 15360, 100},          // a damaged width: still on the screen's edge
    };
    for (const Case& c : cases) {
        int32_t left = -1, top = -1;
        dt::PlaceOnScreen(c.stored, screen, left, top);
        CHECK(left == c.left);
        CHECK(top == c.top);
    }
}

TEST_CASE("several monitors: a place stays on the monitor it is on, a dialog on its owner's") {
    // The primary, a monitor left of it (negative coordinates, taller), one above it.
    const std::vector<dt::ScreenArea> monitors{{0, 0, 1920, 1040}, {-1280, -200, 0, 1024}, {0, -1080, 1920, 0}};
    struct Case {
        const char* what;
        dt::WindowRect stored;
        int32_t left, top;
    };
    // A window over two monitors stays on the one holding more of it: at -200 only 89 of its 289
    // pixels are on the primary, so it moves to -289. A window on none is clamped into the
    // nearest.
    const Case places[] = {
        {"wholly on the left monitor", {-1000, 100, 289, 230}, -1000, 100},
        {"mostly on the left one, its edge over the primary", {-200, 500, 289, 230}, -289, 500},
        {"below the left one's bottom", {-1000, 900, 289, 230}, -1000, 1024 - 230},
        {"on the one above", {300, -900, 289, 230}, 300, -900},
        {"on none: the nearest, the left one", {-3000, 300, 289, 230}, -1280, 300},
        {"on none: the nearest, the primary", {2500, 2000, 289, 230}, 1920 - 289, 1040 - 230},
    };
    for (const Case& c : places) {
        CAPTURE(c.what);
        int32_t left = 0, top = 0;
        dt::PlaceOnScreen(c.stored, monitors, left, top);
        CHECK(left == c.left);
        CHECK(top == c.top);
    }
    int32_t left = 0, top = 0;
    // Centred: -1000 + 89 / 2 = -956 and 100 + 130 / 2 = 165.
    dt::CentreOnOwner({-1000, 100, 289, 230}, 200, 100, monitors, left, top);  // centred, not sent to 0
    CHECK(left == -1000 + (289 - 200) / 2);
    CHECK(top == 100 + (230 - 100) / 2);
    // Centring gives -1350, -265, outside the left monitor, so the dialog is clamped to that
    // monitor's top-left corner.
    dt::CentreOnOwner({-1250, -190, 100, 50}, 300, 200, monitors, left, top);  // kept on the owner's monitor
    CHECK(left == -1280);
    CHECK(top == -200);
    // Centring at 1650, 800 would cross the primary's right and bottom edges, so the dialog is
    // moved back inside.
    dt::CentreOnOwner({1800, 900, 100, 100}, 400, 300, monitors, left, top);
    CHECK(left == 1920 - 400);
    CHECK(top == 1040 - 300);
}
