#include "platform/ControlTable.h"

#include "platform/Fonts.h"
#include "platform/TextConv.h"

namespace dt {

bool CreateControls(HWND parent, std::span<const ControlSpec> table) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlSpec& c : table) {
        HWND child = CreateWindowExW(c.ExStyle, c.ClassName, Widen(c.Caption).c_str(),
                                     WS_CHILD | WS_VISIBLE | c.Style, TwipsToPixelsX(c.Place.Left),
                                     TwipsToPixelsY(c.Place.Top), TwipsToPixelsX(c.Place.Width),
                                     TwipsToPixelsY(c.Place.Height), parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.Id)), instance, nullptr);
        if (!child) return false;
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont()), FALSE);
    }
    return true;
}

}  // namespace dt
