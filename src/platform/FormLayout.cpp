#include "platform/FormLayout.h"

#include <cmath>

#include "platform/CaptionFit.h"
#include "platform/DisplayMetrics.h"

namespace dt {

void SetClientSize(HWND window, int width, int height) {
    // Twice: the frame is measured, and a menu bar may wrap once the width is set.
    for (int round = 0; round < 2; ++round) {
        RECT outer{}, client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        if (client.right == width && client.bottom == height) return;
        SetWindowPos(window, nullptr, 0, 0, (outer.right - outer.left) - client.right + width,
                     (outer.bottom - outer.top) - client.bottom + height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool FormLayout::Create(HWND window, std::span<const ControlSpec> table, int widthTwips, int heightTwips) {
    window_ = window;
    table_ = table;
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
    if (!CreateControls(window, table)) return false;
    Apply(Display().WindowDpi(window));
    return true;
}

void FormLayout::Place(int scaledDpi) {
    scaledDpi_ = scaledDpi;
    for (const ControlSpec& c : table_) {
        HWND control = GetDlgItem(window_, c.Id);
        if (!control) continue;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        SetWindowPos(control, nullptr, Pixels(c.Place.Left), Pixels(c.Place.Top), Pixels(c.Place.Width),
                     Pixels(c.Place.Height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void FormLayout::Apply(int dpi) {
    dpi_ = dpi > 0 ? dpi : BaseDpi;
    font_ = Display().MessageFont(dpi_);
    int scaled = dpi_;
    Place(scaled);
    // Rounding may leave a pixel short after a growth: a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        const double growth = GrowthToFit(window_, dpi_);
        if (growth <= 1.0 || scaled >= 4 * dpi_) break;
        scaled = static_cast<int>(std::ceil(scaled * growth)) + 1;
        Place(scaled);
    }
    if (widthTwips_ > 0 && heightTwips_ > 0) SetClientSize(window_, Pixels(widthTwips_), Pixels(heightTwips_));
    InvalidateRect(window_, nullptr, TRUE);
}

void FormLayout::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    const bool resizable = widthTwips_ <= 0 || heightTwips_ <= 0;
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (resizable ? 0 : SWP_NOSIZE));
    Apply(HIWORD(wParam));
}

}  // namespace dt
