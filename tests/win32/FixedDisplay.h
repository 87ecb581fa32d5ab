#pragma once
// The display a test lays the forms out on: every window at one DPI, the
// system's message font for it, optionally enlarged (the user's text size),
// and optionally monitors of the test's own.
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
    // The machine's own monitors unless a test gives others.
    std::vector<dt::ScreenArea> WorkAreas() override { return areas_.empty() ? dt::SystemWorkAreas() : areas_; }
    void SetWorkAreas(std::vector<dt::ScreenArea> areas) { areas_ = std::move(areas); }

private:
    int dpi_, fontPercent_;
    std::vector<dt::ScreenArea> areas_;
    dt::FontCache fonts_;
};

}  // namespace dttest
