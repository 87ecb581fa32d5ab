#pragma once
// Designed places and sizes are in twips (1/1440 inch).
#include <windows.h>

namespace dt {

struct TwipsRect {
    int Left, Top, Width, Height;
};

int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

}  // namespace dt
