#include "platform/WindowIcons.h"

#include <map>
#include <utility>

namespace dt {

namespace {

// Loaded once per size and kept for the life of the process, as a shared
// icon would be (a window may still show one after another has changed).
HICON IconAt(int iconResource, int size) {
    static std::map<std::pair<int, int>, HICON> icons;
    HICON& icon = icons[{iconResource, size}];
    if (!icon)
        icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                             size, size, LR_DEFAULTCOLOR));
    return icon;
}

}  // namespace

void SetWindowIcons(HWND window, int iconResource, int dpi) {
    // 16 and 32 pixels at 96 DPI: 20 and 40 at 120, 24 and 48 at 144...
    if (HICON small = IconAt(iconResource, MulDiv(16, dpi, 96)))
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (HICON big = IconAt(iconResource, MulDiv(32, dpi, 96)))
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
}

}  // namespace dt
