#include "platform/Twips.h"

#include "platform/DisplayMetrics.h"

namespace dt {

int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }
int TwipsToPixelsX(int twips) { return MulDiv(twips, SystemDpi(), 1440); }
int TwipsToPixelsY(int twips) { return MulDiv(twips, SystemDpi(), 1440); }
int PixelsToTwipsX(int pixels) { return MulDiv(pixels, 1440, SystemDpi()); }
int PixelsToTwipsY(int pixels) { return MulDiv(pixels, 1440, SystemDpi()); }

}  // namespace dt
