#pragma once
// A window's controls laid out from their table at the window's DPI, in the
// message font made for that DPI. Where the font makes a caption longer
// than its designed place (a larger text size, another system font), the
// whole form grows by the factor the tightest caption needs, rather than
// cutting the text. Laid out again when the window moves to a monitor of
// another DPI (WM_DPICHANGED).
#include <windows.h>

#include <span>

#include "platform/ControlTable.h"

namespace dt {

class FormLayout {
public:
    // Creates the controls of table in window and lays them out. A design
    // size of 0 × 0 leaves the window's size to the user (a resizable window).
    bool Create(HWND window, std::span<const ControlSpec> table, int widthTwips, int heightTwips);
    // Lays the form out for dpi: each control from its table, the font, the
    // growth, the client area at the design size.
    void Apply(int dpi);
    // WM_DPICHANGED: the window goes to the suggested place (and size, for a
    // resizable one) and is laid out for the new DPI.
    void OnDpiChanged(WPARAM wParam, LPARAM lParam);

    int Dpi() const { return dpi_; }
    HFONT Font() const { return font_; }
    // A designed length in pixels at the layout's scale (DPI and growth).
    int Pixels(int twips) const { return MulDiv(twips, scaledDpi_, 1440); }
    // The layout's scale as a DPI: the window's DPI times the growth.
    int ScaledDpi() const { return scaledDpi_; }

private:
    void Place(int scaledDpi);
    HWND window_ = nullptr;
    std::span<const ControlSpec> table_;
    int widthTwips_ = 0, heightTwips_ = 0;
    int dpi_ = 96, scaledDpi_ = 96;
    HFONT font_ = nullptr;
};

// Sizes window so that its client area is width × height pixels (a menu
// bar that wraps onto a second line included).
void SetClientSize(HWND window, int width, int height);

// Sent to a top-level window that has moved to a monitor of another DPI
// (Windows 8.1 and later; the headers of Windows 2000 lack it).
constexpr UINT WmDpiChanged = 0x02E0;

}  // namespace dt
