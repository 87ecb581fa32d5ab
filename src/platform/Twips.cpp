#include "platform/Twips.h"

#include "platform/WinHandles.h"

namespace dt {

namespace {

int AskScreenDpi(int axis) {
    const WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), axis) : 96;
    return dpi > 0 ? dpi : 96;
}

// Asked once: a form converts four numbers per control, and the screen's
// DPI does not change while the program runs on the systems it supports.
int ScreenDpi(int axis) {
    static const int x = AskScreenDpi(LOGPIXELSX), y = AskScreenDpi(LOGPIXELSY);
    return axis == LOGPIXELSX ? x : y;
}

}  // namespace

int TwipsToPixelsX(int twips) { return MulDiv(twips, ScreenDpi(LOGPIXELSX), 1440); }
int TwipsToPixelsY(int twips) { return MulDiv(twips, ScreenDpi(LOGPIXELSY), 1440); }
int PixelsToTwipsX(int pixels) { return MulDiv(pixels, 1440, ScreenDpi(LOGPIXELSX)); }
int PixelsToTwipsY(int pixels) { return MulDiv(pixels, 1440, ScreenDpi(LOGPIXELSY)); }

}  // namespace dt
