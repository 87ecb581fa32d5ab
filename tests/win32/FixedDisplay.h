#pragma once
// The display a test lays the forms out on: every window at one DPI, the
// system's message font for it, optionally enlarged (the user's text size).
#include <windows.h>

#include "platform/DisplayMetrics.h"

namespace dttest {

class FixedDisplay final : public dt::DisplayMetrics {
public:
    explicit FixedDisplay(int dpi, int fontPercent = 100) : dpi_(dpi), fontPercent_(fontPercent) {}
    int WindowDpi(HWND) override { return dpi_; }
    HFONT MessageFont(int dpi) override {
        LOGFONTW font = dt::MessageLogFont(dpi);
        font.lfHeight = MulDiv(font.lfHeight, fontPercent_, 100);
        return fonts_.Get(font);
    }
    void SetDpi(int dpi) { dpi_ = dpi; }

private:
    int dpi_, fontPercent_;
    dt::FontCache fonts_;
};

}  // namespace dttest
