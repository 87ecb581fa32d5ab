#pragma once
// A window's icons at the sizes its DPI wants: the title bar's small icon
// and Alt+Tab's large one, each taken from the image of that size in the
// icon resource rather than shrunk or stretched from another.
#include <windows.h>

namespace dt {

// Sets the window's small and large icons from the icon resource at dpi.
void SetWindowIcons(HWND window, int iconResource, int dpi);

}  // namespace dt
