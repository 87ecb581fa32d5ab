#pragma once
// Designed places and sizes are in twips (1/1440 inch).
#include <windows.h>

namespace dt {

struct TwipsRect {
    int Left, Top, Width, Height;
};

// At a window's DPI (DisplayMetrics).
int TwipsToPixels(int twips, int dpi);
// At the system's DPI: a place on the screen as a whole (the stored window position).
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

}  // namespace dt
