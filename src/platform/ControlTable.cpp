#include "platform/ControlTable.h"

#include "platform/DisplayMetrics.h"
#include "platform/TextConv.h"

namespace dt {

bool CreateControls(HWND parent, std::span<const ControlSpec> table) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const int dpi = Display().WindowDpi(parent);
    HFONT font = Display().MessageFont(dpi);
    for (const ControlSpec& c : table) {
        HWND child = CreateWindowExW(c.ExStyle, c.ClassName, Widen(c.Caption).c_str(),
                                     WS_CHILD | WS_VISIBLE | c.Style, TwipsToPixels(c.Place.Left, dpi),
                                     TwipsToPixels(c.Place.Top, dpi), TwipsToPixels(c.Place.Width, dpi),
                                     TwipsToPixels(c.Place.Height, dpi), parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.Id)), instance, nullptr);
        if (!child) return false;
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return true;
}

}  // namespace dt
